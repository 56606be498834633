'use strict';
// The pages' own script (web/site/pendulum-page.js) with a recording stand-in in place of a
// program build: the question box and its keys, which keys and presses reach the program, touch
// drags and pinches, downloads, the end of the program and starting again.
const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { serve } = require('./support/server');
const {
  launch, openPage, waitForConsole, waitForDownload, pressKeys, canvasOrigin,
} = require('./support/browser');

const siteSource = path.join(__dirname, '../site');

describe('the pages around a program', () => {
  let site, browser, folder;

  before(async () => {
    folder = fs.mkdtempSync(path.join(os.tmpdir(), 'pendulum-web-pages-'));
    const root = path.join(folder, 'site');
    fs.cpSync(siteSource, root, { recursive: true });
    fs.copyFileSync(path.join(__dirname, 'fixtures/recorder.js'), path.join(root, 'demo.js'));
    fs.mkdirSync(path.join(folder, 'downloads'));
    site = await serve(root);
    browser = await launch();
  });
  after(async () => {
    if (browser) await browser.close();
    if (site) await site.close();
    fs.rmSync(folder, { recursive: true, force: true });
  });

  async function recorderPage(options) {
    const page = await openPage(browser, options);
    await page.goto(`${site.url}demo.html`);
    await waitForConsole(page, 'recorder started');
    return page;
  }

  it('answers the question with the keys and buttons of the desktop box', async () => {
    // keys typed into the open box, or a button clicked, and the answer they give
    const cases = [
      { keys: ['y'], yes: true },
      { keys: ['Y'], yes: true },
      { keys: ['n'], yes: false },
      { keys: ['N'], yes: false },
      { keys: ['Escape'], yes: false },
      { keys: ['Enter'], yes: true },         // Yes has the focus when the box opens
      { keys: [' '], yes: true },
      { keys: ['Tab', 'Enter'], yes: false },
      { keys: ['ArrowRight', ' '], yes: false },
      { keys: ['Tab', 'Tab', 'Enter'], yes: true },
      { keys: ['q', 'z', 'n'], yes: false },  // other keys do nothing
      { click: '#question-yes', yes: true },
      { click: '#question-no', yes: false },
    ];
    for (const c of cases) {
      const label = c.click || c.keys.join(' ');
      const page = await recorderPage();
      const asked = page.evaluate(() => { window.recorder.ask(); });
      await asked;
      await page.waitForSelector('#question[open]');
      assert.equal(await page.$eval('#question-title', (e) => e.textContent), 'Vantor');
      assert.equal(await page.$eval('#question-text', (e) => e.textContent),
        'run full screen mode ?');
      const before = page.record.console.length;
      if (c.click) await page.click(c.click);
      else await pressKeys(page, c.keys);
      await waitForConsole(page, 'answer ', before);
      const after = page.record.console.slice(before);
      assert.ok(after.includes(`log: answer ${c.yes ? 'yes' : 'no'}`), `${label}: ${after}`);
      assert.deepEqual(after.filter((l) => l.includes('program got keydown')), [],
        `${label}: keys typed into the box reached the program`);
      assert.equal(await page.$eval('#question', (e) => e.open), false, label);
      // the program's own request for full screen, after Yes, is granted
      await page.waitForFunction(
        (yes) => (document.fullscreenElement ? document.fullscreenElement.id : '') ===
          (yes ? 'program-full-screen' : ''), {}, c.yes);
      assert.deepEqual(page.record.errors, [], label);
      await page.close();
    }
  });

  it('keeps the keys and presses a focused page control needs from the program', async () => {
    const page = await recorderPage();
    await page.evaluate(() => {
      const slider = Object.assign(document.createElement('input'),
        { type: 'range', id: 'slider', min: 0, max: 10, value: 5 });
      const button = Object.assign(document.createElement('button'), { id: 'button' });
      button.textContent = 'a control';
      button.addEventListener('click', () => console.log('button clicked'));
      const text = Object.assign(document.createElement('textarea'), { id: 'text' });
      document.body.append(slider, button, text);
    });
    const got = async (action) => {
      const before = page.record.console.length;
      await action();
      await page.evaluate(() => console.log('mark'));
      await waitForConsole(page, 'mark', before);
      return page.record.console.slice(before).filter((l) => l.includes('program got'))
        .map((l) => l.replace('log: program got ', ''));
    };
    await page.focus('#slider');
    assert.deepEqual(await got(() => pressKeys(page, ['ArrowLeft', 'ArrowLeft'])), []);
    assert.equal(await page.$eval('#slider', (e) => e.value), '3');
    assert.deepEqual(await got(() => pressKeys(page, ['z', 'Tab'])), ['keydown z']);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'button');
    assert.deepEqual(await got(() => pressKeys(page, [' ', 'x'])), ['keydown x']);
    assert.ok(page.record.console.includes('log: button clicked'));
    // a text being typed keeps every key, the lab's and Tab's neighbours alike
    await page.focus('#text');
    assert.deepEqual(await got(() => pressKeys(page, ['z', '[', 'S', ' ', 'Enter', 'ArrowLeft', 'q'])), []);
    assert.equal(await page.$eval('#text', (e) => e.value), 'z[S q\n');
    // away from a control every key goes to the program, arrows too
    await page.focus('#canvas');
    assert.deepEqual(await got(() => pressKeys(page, ['ArrowLeft', ' ', 'G'])),
      ['keydown ArrowLeft', 'keydown  ', 'keydown Shift', 'keydown G']);
    const pressedOn = async (selector) => got(async () => {
      const box = await (await page.$(selector)).boundingBox();
      await page.mouse.move(box.x + 5, box.y + 5);
      await page.mouse.down();
      await page.mouse.up();
    });
    assert.deepEqual((await pressedOn('#button')).filter((l) => l.startsWith('mousedown')), []);
    assert.deepEqual((await pressedOn('#canvas')).filter((l) => l.startsWith('mousedown')),
      ['mousedown 5,5']);
    assert.deepEqual(page.record.errors, []);
    await page.close();
  });

  it('turns a one-finger drag on the picture into a mouse drag over the same pixels', async () => {
    const page = await recorderPage();
    const origin = await canvasOrigin(page);
    const before = page.record.console.length;
    await page.touchscreen.touchStart(origin.x + 100, origin.y + 120);
    await page.touchscreen.touchMove(origin.x + 160, origin.y + 150);
    await page.touchscreen.touchMove(origin.x + 250, origin.y + 200);
    await page.touchscreen.touchEnd();
    await waitForConsole(page, 'program got mouseup', before);
    const mouse = page.record.console.slice(before).filter((l) => /got (mouse|touch)/.test(l))
      .map((l) => l.replace('log: program got ', ''));
    assert.deepEqual(mouse,
      ['mousedown 100,120', 'mousemove 160,150', 'mousemove 250,200', 'mouseup 250,200']);
    assert.deepEqual(page.record.errors, []);
    await page.close();
  });

  it('turns two fingers on the picture into pinch steps and no mouse event', async () => {
    const page = await recorderPage();
    await page.evaluate(() => {
      window.pinches = [];
      document.addEventListener('pendulum-pinch', (e) => window.pinches.push(e.detail));
    });
    const origin = await canvasOrigin(page);
    const session = await page.target().createCDPSession();
    const at = (d) => [{ x: origin.x + 300 - d, y: origin.y + 200, id: 1 },
      { x: origin.x + 300 + d, y: origin.y + 200, id: 2 }];
    const touch = (type, touchPoints) => session.send('Input.dispatchTouchEvent', { type, touchPoints });
    const before = page.record.console.length;
    // one finger down (a drag begins), then a second: the drag ends where the first finger is
    await touch('touchStart', [at(50)[0]]);
    await touch('touchStart', at(50));
    // apart by 1.15 times (about), then beyond 1.15^3, then together to below the start
    await touch('touchMove', at(58));
    await touch('touchMove', at(80));
    await touch('touchMove', at(40));
    // the fingers leave: nothing more reaches the program
    await touch('touchEnd', []);
    await page.evaluate(() => console.log('mark'));
    await waitForConsole(page, 'mark', before);
    const mouse = page.record.console.slice(before).filter((l) => /got mouse/.test(l))
      .map((l) => l.replace('log: program got ', ''));
    assert.deepEqual(mouse, ['mousedown 250,200', 'mouseup 250,200']);
    // 100 -> 116 px: one step apart; -> 160: two more (1.15^3 = 1.52); -> 80: four together
    assert.deepEqual(await page.evaluate(() => window.pinches), [1, 2, -4]);
    // and one finger after it drags again
    const next = page.record.console.length;
    await page.touchscreen.touchStart(origin.x + 100, origin.y + 120);
    await page.touchscreen.touchEnd();
    await waitForConsole(page, 'program got mouseup', next);
    assert.deepEqual(page.record.errors, []);
    await page.close();
  });

  it('downloads an export under the program\'s file name with its bytes', async () => {
    const downloads = path.join(folder, 'downloads');
    const page = await recorderPage({ downloads });
    const text = 't,method,theta\n0,euler,2.356194490192345\n';
    await page.evaluate((t) => window.recorder.download('pendulum-lab-20261213-120000.csv', t),
      text);
    const file = await waitForDownload(downloads, '.csv');
    assert.equal(path.basename(file), 'pendulum-lab-20261213-120000.csv');
    assert.equal(fs.readFileSync(file, 'utf8'), text);
    await page.close();
  });

  it('says that the program has ended and starts it again', async () => {
    for (const [status, words] of [[0, 'The program has ended.'], [3, 'status 3']]) {
      const page = await recorderPage();
      await page.evaluate((s) => window.recorder.exit(s), status);
      await page.waitForSelector('#ended:not([hidden])');
      assert.ok((await page.$eval('#ended-text', (e) => e.textContent)).includes(words));
      assert.equal(await page.$eval('#canvas', (e) => getComputedStyle(e).display), 'none');
      const before = page.record.console.length;
      await Promise.all([page.waitForNavigation(), page.click('#start-again')]);
      await waitForConsole(page, 'recorder started', before);
      assert.equal(await page.$eval('#ended', (e) => e.hidden), true);
      assert.deepEqual(page.record.errors, []);
      await page.close();
    }
  });
});
