'use strict';
// The lab's page on the screens a class has: a phone held upright (with touch, drawn at two pixels
// per CSS pixel), a tablet held upright, a laptop and a projector. On each the page is no wider
// than the screen, the picture fills the room beside (or above) the controls and is drawn at the
// size it is shown at, a resize resizes it, and the numbers are also an HTML table that follows
// the lab. On the phone the controls are a drawer and two fingers pinch the camera, and the
// demonstration's picture is shrunk to fit. No page asks for a file the site lacks, its icon
// included.
const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { canvasPicture, nextFrames } = require('./support/browser');
const { differing } = require('./support/image');
const {
  startSite, firstFrame, labState, waitForLabState, keepPicture,
} = require('./support/site');

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const screens = [
  { name: 'phone', picture: 'lab-phone.png',
    viewport: { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true } },
  { name: 'tablet upright', viewport: { width: 820, height: 1180, deviceScaleFactor: 1 } },
  { name: 'laptop', viewport: { width: 1366, height: 768, deviceScaleFactor: 1 } },
  { name: 'projector', picture: 'lab-projector.png',
    viewport: { width: 1920, height: 1080, deviceScaleFactor: 1 } },
];

// The panels' frames are drawn in one blue.
const frameBlue = (p) => p[0] < 40 && p[1] < 40 && p[2] > 200;

function countWhere(picture, region, test) {
  let n = 0;
  for (let y = region.y0; y < region.y1; ++y)
    for (let x = region.x0; x < region.x1; ++x) {
      const i = (y * picture.width + x) * 3;
      if (test([picture.rgb[i], picture.rgb[i + 1], picture.rgb[i + 2]])) ++n;
    }
  return n;
}

// What the page's layout and the canvas say of themselves.
function measure(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const r = canvas.getBoundingClientRect();
    return {
      scrollWidth: document.scrollingElement.scrollWidth,
      innerWidth, innerHeight,
      ratio: Math.min(devicePixelRatio, 2),
      box: { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height },
      buffer: { width: canvas.width, height: canvas.height },
    };
  });
}

// Waits until the drawing buffer is the canvas's size on the page at the pixel ratio.
async function bufferFollowsBox(page) {
  await page.waitForFunction(() => {
    const canvas = document.getElementById('canvas');
    const r = canvas.getBoundingClientRect();
    const ratio = Math.min(devicePixelRatio, 2);
    return canvas.width === Math.round(r.width * ratio) && canvas.height === Math.round(r.height * ratio);
  }, { polling: 50 });
  await nextFrames(page);
  return measure(page);
}

describe('the lab\'s page on every screen', () => {
  let site;
  before(async () => { site = await startSite(); });
  after(async () => { if (site) await site.close(); });

  for (const screen of screens) {
    it(`fits a ${screen.name} of ${screen.viewport.width} x ${screen.viewport.height}`, async (t) => {
      const page = await site.open('lab.html', { picture: null, viewport: screen.viewport });
      const ms = await firstFrame(page);
      t.diagnostic(`first frame ${ms} ms after navigation`);
      await page.waitForSelector('#numbers:not([hidden])');
      const m = await bufferFollowsBox(page);
      t.diagnostic(`picture ${m.box.width} x ${m.box.height} CSS px, buffer ${m.buffer.width} x ${m.buffer.height}`);

      assert.ok(m.scrollWidth <= m.innerWidth, `the page is ${m.scrollWidth} px wide`);
      assert.ok(m.box.left >= 0 && m.box.right <= m.innerWidth && m.box.bottom <= m.innerHeight,
        `the picture lies within the screen: ${JSON.stringify(m.box)}`);
      const upright = m.innerHeight > m.innerWidth || m.innerWidth < 900;
      if (upright) {
        // the whole width but the page's margins, and most of the height
        assert.ok(m.box.width >= m.innerWidth - 24, `${m.box.width} px of ${m.innerWidth}`);
        assert.ok(m.box.height >= 0.75 * m.innerHeight, `${m.box.height} px of ${m.innerHeight}`);
      } else {
        // the height but the header and margins; the width but the controls' column (26em at most)
        assert.ok(m.box.height >= m.innerHeight - 100, `${m.box.height} px of ${m.innerHeight}`);
        assert.ok(m.box.width >= m.innerWidth - 480, `${m.box.width} px of ${m.innerWidth}`);
        const side = await page.$eval('#side', (e) => e.getBoundingClientRect().toJSON());
        assert.ok(side.left >= m.box.right && side.right <= m.innerWidth, 'the controls beside it');
      }

      // The lab draws over the whole buffer: its panels' frames reach the right edge and the
      // bottom (a program that missed the new size would draw into its old corner only).
      const picture = await canvasPicture(page);
      const w = picture.width, h = picture.height;
      const rightEdge = { x0: Math.floor(w * 0.97), y0: 0, x1: w, y1: h };
      const bottomEdge = { x0: 0, y0: Math.floor(h * 0.97), x1: w, y1: h };
      assert.ok(countWhere(picture, rightEdge, frameBlue) > 0, 'a panel at the right edge');
      assert.ok(countWhere(picture, bottomEdge, frameBlue) > 0, 'a panel at the bottom');
      if (screen.picture) await keepPicture(page, screen.picture);

      // The numbers as a table: a row per method shown and the exact motion, the lab's texts.
      const state = await labState(page);
      const table = () => page.$$eval('#numbers-table tbody tr', (rows) => rows.map((r) =>
        [...r.cells].map((c) => c.textContent.trim())));
      let rows = await table();
      assert.equal(rows.length, state.numbers.rows.length);
      assert.deepEqual(rows.map((r) => r[0]), state.numbers.rows.map((r) => r.title));
      assert.deepEqual(await page.$$eval('#numbers-table thead th', (c) => c.map((x) => x.textContent)),
        ['method', ...state.numbers.headings]);
      assert.equal(await page.$eval('#numbers-table caption', (c) => c.textContent.length > 0), true);
      const thetas = rows.map((r) => r[1]);
      await page.waitForFunction((was) => {
        const now = [...document.querySelectorAll('#numbers-table tbody tr')].map((r) => r.cells[1].textContent);
        return now.length === was.length && now.some((v, i) => v !== was[i]);
      }, { polling: 200 }, thetas);
      rows = await table();
      assert.ok(rows.every((r) => r.length === state.numbers.headings.length + 1), 'every cell filled');
      assert.deepEqual(page.record.errors, []);
      await page.close();
    });
  }

  it('resizes the picture with the window, the lab laid out anew', async () => {
    const page = await site.open('lab.html', { picture: null, viewport: screens[2].viewport });
    await firstFrame(page);
    const wide = await bufferFollowsBox(page);
    await page.setViewport({ width: 1000, height: 700, deviceScaleFactor: 1 });
    const smaller = await bufferFollowsBox(page);
    assert.ok(smaller.buffer.width < wide.buffer.width && smaller.buffer.height < wide.buffer.height,
      `${JSON.stringify(wide.buffer)} then ${JSON.stringify(smaller.buffer)}`);
    // turned upright: the picture above, the controls a drawer
    await page.setViewport({ width: 700, height: 1000, deviceScaleFactor: 1 });
    const upright = await bufferFollowsBox(page);
    assert.ok(upright.box.width >= 700 - 24 && upright.scrollWidth <= 700, JSON.stringify(upright));
    const picture = await canvasPicture(page);
    const right = { x0: picture.width - 20, y0: 0, x1: picture.width, y1: picture.height };
    assert.ok(countWhere(picture, right, frameBlue) > 0, 'the panels laid out for the new size');
    assert.equal(await page.$eval('#drawer-button', (b) => getComputedStyle(b).display !== 'none'), true);
    assert.deepEqual(page.record.errors, []);
    await page.close();
  });

  it('folds the controls into a drawer on a phone, says changes of state, and pinches', async () => {
    const page = await site.open('lab.html', { picture: null, viewport: screens[0].viewport });
    await firstFrame(page);
    await bufferFollowsBox(page);
    const shown = (selector) => page.$eval(selector, (e) => getComputedStyle(e).display !== 'none');
    assert.equal(await shown('#controls'), false, 'closed at first');
    assert.equal(await page.$eval('#drawer-button', (b) => b.getAttribute('aria-expanded')), 'false');
    await page.tap('#drawer-button');
    assert.equal(await shown('#controls'), true);
    assert.equal(await page.$eval('#drawer-button', (b) => b.getAttribute('aria-expanded')), 'true');
    const drawer = await page.$eval('#controls', (e) => e.getBoundingClientRect().toJSON());
    assert.ok(drawer.left >= 0 && drawer.right <= 390, JSON.stringify(drawer));
    assert.ok(await page.evaluate(() => document.scrollingElement.scrollWidth <= innerWidth));

    // a control in the drawer works, and the live region says so, politely
    assert.equal(await page.$eval('#announce', (e) => e.getAttribute('aria-live')), 'polite');
    await page.tap('#play');
    await waitForLabState(page, (s) => s.paused);
    await page.waitForFunction(() => document.getElementById('announce').textContent === 'Paused.');
    await page.tap('#restart');
    await page.waitForFunction(() => document.getElementById('announce').textContent === 'Restarted.');
    await page.tap('#drawer-button');
    assert.equal(await shown('#controls'), false);

    // Two fingers apart on the paused picture move the camera nearer; the lab stays paused and
    // the picture changes where the room is.
    const m = await measure(page);
    await nextFrames(page);
    const before = await canvasPicture(page);
    const session = await page.target().createCDPSession();
    const cx = m.box.left + m.box.width / 2, cy = m.box.top + m.box.height / 4;
    const fingers = (d) => [{ x: cx - d, y: cy, id: 1 }, { x: cx + d, y: cy, id: 2 }];
    await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: fingers(20) });
    for (const d of [40, 60, 80, 100])
      await session.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: fingers(d) });
    await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await sleep(300);
    await nextFrames(page);
    const after = await canvasPicture(page);
    const state = await labState(page);
    assert.equal(state.paused, true, 'a pinch is no tap on the picture');
    const room = { x0: 0, y0: 40, x1: before.width, y1: Math.floor(before.height * 0.4) };
    assert.ok(differing(before, after, room) > 1000, 'the camera moved');
    assert.deepEqual(page.record.errors, []);
    await page.close();
  });

  it('shrinks the demonstration\'s picture to fit a phone, its buffer as it is', async () => {
    const page = await site.open('demo.html', { picture: null, viewport: screens[0].viewport });
    await page.waitForFunction(() => document.getElementById('question').open);
    await page.click('#question-no');
    await firstFrame(page);
    await nextFrames(page);
    const m = await measure(page);
    assert.deepEqual(m.buffer, { width: 600, height: 600 });
    assert.ok(m.scrollWidth <= m.innerWidth, `the page is ${m.scrollWidth} px wide`);
    assert.ok(m.box.right <= m.innerWidth && m.box.width >= m.innerWidth - 40, JSON.stringify(m.box));
    // square still: shrunk, not squeezed
    assert.ok(Math.abs(m.box.width - m.box.height) < 1, JSON.stringify(m.box));
    assert.deepEqual(page.record.errors, []);
    await page.close();
  });

  it('asks for nothing the site lacks, the pages\' icon included', async () => {
    // each page as far as it goes by itself: the lab to its first frame, the demonstration to its
    // question
    const loaded = {
      'index.html': async () => {},
      'lab.html': (page) => firstFrame(page),
      'demo.html': (page) => page.waitForFunction(() => document.getElementById('question').open),
    };
    for (const [name, ready] of Object.entries(loaded)) {
      const page = await site.open(name, { picture: null });
      const failed = [];
      page.on('response', (r) => { if (r.status() >= 400) failed.push(`${r.status()} ${r.url()}`); });
      page.on('requestfailed', (r) => failed.push(`failed ${r.url()}`));
      await page.reload({ waitUntil: 'load' });
      await ready(page);
      const icon = await page.evaluate(async () => {
        const link = document.querySelector('link[rel="icon"]');
        if (!link) return null;
        const answer = await fetch(link.href);
        return { status: answer.status, type: answer.headers.get('content-type'), text: await answer.text() };
      });
      assert.ok(icon, `${name} names an icon`);
      assert.equal(icon.status, 200, name);
      assert.match(icon.type, /svg/);
      assert.match(icon.text, /<svg/);
      assert.deepEqual(failed, [], name);
      await page.close();
    }
  });
});
