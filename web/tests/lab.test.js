'use strict';
// The lab built for the browser, in headless Chromium, against the desktop lab of the same
// source tree under the test's X display: its start picture, its keys, drags and on-screen
// controls, its CSV, PNG and experiment downloads, its setup kept in its address (and opened again
// from it, from links that will not do and from links that carry methods), and its end.
const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { decodePng } = require('./support/png');
const {
  differing, meanColourDifference, boundingBox,
} = require('./support/image');
const {
  waitForConsole, waitForDownload, pressKeys, canvasPicture, canvasOrigin, nextFrames,
} = require('./support/browser');
const { NativeProgram } = require('./support/native');
const {
  startSite, firstFrame, labState, waitForLabState, keepPicture,
} = require('./support/site');

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Regions of the lab's 1024 x 720 picture at its start layout.
const textRegions = {
  chartTitle: { x0: 10, y0: 25, x1: 404, y1: 39 },
  legend: { x0: 10, y0: 42, x1: 400, y1: 90 },
  phaseTitle: { x0: 718, y0: 25, x1: 1014, y1: 39 },
  phaseAxisLabel: { x0: 718, y0: 42, x1: 1014, y1: 68 },
  numbersTitle: { x0: 10, y0: 489, x1: 1014, y1: 503 },
  numbers: { x0: 10, y0: 506, x1: 1014, y1: 690 },
};
const roomRegions = {
  sky: { x0: 410, y0: 0, x1: 712, y1: 140 },
  woodWall: { x0: 410, y0: 200, x1: 680, y1: 400 },
  floorWithShadows: { x0: 410, y0: 415, x1: 700, y1: 480 },
  beamShadow: { x0: 405, y0: 430, x1: 575, y1: 456 },  // the stand's top beam's, on the floor
  chartBody: { x0: 12, y0: 96, x1: 402, y1: 478 },
  phaseBody: { x0: 720, y0: 70, x1: 1012, y1: 478 },
};
const swing = { x0: 425, y0: 110, x1: 705, y1: 400 };
const belowTopLine = { x0: 0, y0: 16, x1: 1024, y1: 720 };  // leaves out a frame-rate line
const abovePanels = 486;  // the numbers panel's frame starts below this row

// The panels' frames are drawn in one blue.
const frameBlue = (p) => p[0] < 40 && p[1] < 40 && p[2] > 200;

// The same keys for the desktop lab (xdotool's names) and the page (the browser's).
const xdotoolName = { ' ': 'space', '.': 'period', '[': 'bracketleft', ']': 'bracketright',
  '-': 'minus', '=': 'equal', '{': 'braceleft', '}': 'braceright' };
const onDesktop = (keys) => keys.map((k) => xdotoolName[k] || k);

// One row of an export: its method, its other words (what it is measured against) and its numbers.
function readCsv(text) {
  const [header, ...lines] = text.trimEnd().split('\n');
  const names = header.split(',');
  const isWord = (c) => names[c] === 'method' || names[c] === 'true_motion';
  return {
    header,
    rows: lines.map((line) => {
      const f = line.split(',');
      return {
        method: f[1],
        words: f.filter((_, c) => isWord(c)),
        values: f.filter((_, c) => !isWord(c)).map(Number),
        line,
      };
    }),
  };
}

describe('the lab in the browser', () => {
  let site;
  before(async () => { site = await startSite(); });
  after(async () => { if (site) await site.close(); });

  async function openLab() {
    const page = await site.open('lab.html');
    const ms = await firstFrame(page);
    await page.focus('#canvas');
    return { page, ms };
  }

  // The desktop lab, paused and restarted, after `keys`; returns the file that `key` writes.
  async function desktopLab(keys, key, extension) {
    const lab = new NativeProgram('lab');
    try {
      await lab.window();
      await sleep(800);  // its first frames, before the keys
      await lab.key(...onDesktop(keys));
      return fs.readFileSync(await lab.written(key, extension));
    } finally {
      assert.equal(await lab.quit(), 0, lab.output);
    }
  }

  it('loads without page errors and starts with the desktop lab\'s picture', async (t) => {
    const keys = [' ', 'r'];
    const desktop = decodePng(await desktopLab(keys, 'i', '.png'));
    const { page, ms } = await openLab();
    t.diagnostic(`first frame ${ms} ms after navigation`);
    await pressKeys(page, keys);
    await waitForLabState(page, (s) => s.paused && s.time === 0);
    await nextFrames(page);
    const web = await canvasPicture(page);
    await keepPicture(page, 'lab-page.png');
    assert.equal(web.width, 1024);
    assert.equal(web.height, 720);
    // A region per case.
    for (const [name, r] of Object.entries(textRegions)) {
      await t.test(`text: ${name}`, () => {
        const area = (r.x1 - r.x0) * (r.y1 - r.y0);
        const n = differing(desktop, web, r);
        assert.ok(n <= area / 200, `${n} of ${area} pixels differ`);
      });
    }
    for (const [name, r] of Object.entries(roomRegions)) {
      await t.test(`room: ${name}`, () => {
        const d = meanColourDifference(desktop, web, r);
        assert.ok(d <= 8, `mean colours ${d.toFixed(1)} apart`);
      });
    }
    assert.deepEqual(page.record.errors, []);
    await page.close();
  });

  it('sets the browser\'s renderer to work on each frame before the frame is shown', async () => {
    const { page } = await openLab();
    const seen = await page.evaluate(() => new Promise((resolve) => {
      const gl = Module.ctx;
      const copy = gl.copyTexSubImage2D, bind = gl.bindTexture;
      const counts = { frames: 0, startsInFrames: [], boundAgain: 0, boundOther: 0 };
      let starts = 0, boundBefore = null, startedFrom;
      // The texture bound before the one the copy goes into must be bound again after it.
      gl.bindTexture = function (target, texture) {
        if (startedFrom !== undefined) {
          if (texture === startedFrom) counts.boundAgain++;
          else counts.boundOther++;
          startedFrom = undefined;
        } else {
          boundBefore = gl.getParameter(gl.TEXTURE_BINDING_2D);
        }
        return bind.call(gl, target, texture);
      };
      gl.copyTexSubImage2D = function (...a) {
        // the one-pixel copy from the window that ends the renderer's pass
        if (a[6] === 1 && a[7] === 1 && gl.getParameter(gl.FRAMEBUFFER_BINDING) === null) {
          starts++;
          startedFrom = boundBefore;
        }
        return copy.apply(gl, a);
      };
      const frame = () => {
        if (counts.frames > 0) counts.startsInFrames.push(starts);
        starts = 0;
        if (++counts.frames > 30) {
          gl.copyTexSubImage2D = copy;
          gl.bindTexture = bind;
          resolve(counts);
        } else {
          requestAnimationFrame(frame);
        }
      };
      requestAnimationFrame(frame);
    }));
    // One start in each of the program's frames, counted between this page's animation frames,
    // which may fall a little apart from the program's.
    const starts = seen.startsInFrames;
    assert.ok(starts.every((n) => n <= 2), starts.join(' '));
    assert.ok(starts.reduce((a, b) => a + b, 0) >= starts.length - 3, starts.join(' '));
    assert.equal(seen.boundOther, 0);
    assert.ok(seen.boundAgain >= starts.length - 3, `${seen.boundAgain} bound again`);
    await page.close();
  });

  it('keeps its picture while paused, steps by h, and runs on', async () => {
    const { page } = await openLab();
    await pressKeys(page, [' ']);
    const paused = await waitForLabState(page, (s) => s.paused);
    await nextFrames(page);
    const a = await canvasPicture(page);
    await sleep(1000);
    await nextFrames(page);
    const b = await canvasPicture(page);
    assert.equal(differing(a, b, belowTopLine), 0);

    await pressKeys(page, ['.']);
    const stepped = await waitForLabState(page, (s, t0) => s.time > t0, paused.time);
    assert.ok(Math.abs(stepped.time - paused.time - paused.h) < 1e-9,
      `one step from ${paused.time} went to ${stepped.time}`);
    await nextFrames(page);
    const c = await canvasPicture(page);
    assert.ok(differing(b, c, textRegions.numbers) > 10, 'the numbers did not change');

    await pressKeys(page, [' ']);
    await waitForLabState(page, (s, t0) => !s.paused && s.time > t0 + 0.5, stepped.time);
    await nextFrames(page);
    assert.ok(differing(c, await canvasPicture(page), swing) > 50, 'the bobs did not move');
    assert.deepEqual(page.record.errors, []);
    await page.close();
  });

  it('keeps its on-screen controls and its keys in step', async () => {
    const { page } = await openLab();
    const start = await labState(page);
    assert.ok(start.methods.length >= 6, JSON.stringify(start.methods));
    // one button per method of the lab's list, pressed as the method is shown
    const buttons = await page.$$eval('#methods [data-method]',
      (list) => list.map((b) => [b.dataset.method, b.getAttribute('aria-pressed')]));
    assert.deepEqual(buttons, [...start.methods.map((m) => [m.name, String(m.shown)]),
      ['exact', String(start.exact)]]);
    const text = (selector) => page.$eval(selector, (e) => e.textContent);
    const pressed = (name) =>
      page.$eval(`#methods [data-method="${name}"]`, (b) => b.getAttribute('aria-pressed'));

    // a button works through the lab's key ...
    const first = start.methods[0];
    await page.click(`#methods [data-method="${first.name}"]`);
    let state = await waitForLabState(page, (s, n) => !s.methods.find((m) => m.name === n).shown,
      first.name);
    await page.waitForFunction((n) => document.querySelector(
      `#methods [data-method="${n}"]`).getAttribute('aria-pressed') === 'false', {}, first.name);
    // ... and a key on the canvas shows on the button
    await page.focus('#canvas');
    await pressKeys(page, [first.key]);
    await page.waitForFunction((n) => document.querySelector(
      `#methods [data-method="${n}"]`).getAttribute('aria-pressed') === 'true', {}, first.name);
    assert.equal(await pressed(first.name), 'true');

    await page.click('#play');
    state = await waitForLabState(page, (s) => s.paused);
    await page.waitForFunction(() => document.querySelector('#play .label').textContent === 'Play');
    await page.click('#step');
    await waitForLabState(page, (s, t0) => s.time > t0, state.time);

    await pressKeys(page, [']', '=', 'G', '}', 'PageDown']);
    state = await waitForLabState(page, (s, h) => s.h === 2 * h, start.h);
    assert.equal(state.speed, 2 * start.speed);
    assert.equal(state.planet, start.planets[1].name);
    assert.equal(state.gravity, start.planets[1].gravity);
    assert.equal(state.length, start.length + 0.5);
    assert.equal(state.amplitude, start.amplitude - 5);
    await page.waitForFunction((s) =>
      document.getElementById('h-value').textContent.startsWith(String(s.h)) &&
      document.getElementById('speed-value').textContent.startsWith(String(s.speed)) &&
      document.querySelector(`#planets [data-planet="${s.planet}"]`)
        .getAttribute('aria-pressed') === 'true' &&
      document.getElementById('length-value').textContent.startsWith(String(s.length)) &&
      document.getElementById('amplitude-value').textContent.startsWith(String(s.amplitude)),
    {}, state);

    // the sliders and the planets' buttons set what they show
    const slide = (id, value) => page.$eval(`#${id}`, (input, v) => {
      input.value = v;
      input.dispatchEvent(new Event('input', { bubbles: true }));
    }, value);
    await slide('amplitude', 90);
    await slide('length', 3.5);
    await slide('h', Math.log2(start.hMin));
    await slide('speed', Math.log2(start.speedMax));
    const last = start.planets[start.planets.length - 1];
    await page.click(`#planets [data-planet="${last.name}"]`);
    state = await waitForLabState(page, (s, g) => s.gravity === g, last.gravity);
    assert.equal(state.amplitude, 90);
    assert.equal(state.length, 3.5);
    assert.equal(state.h, start.hMin);
    assert.equal(state.speed, start.speedMax);
    assert.equal(state.planet, last.name);
    assert.deepEqual(page.record.errors, []);
    await page.close();
  });

  it('moves a dragged panel to just where the pointer, mouse or finger, lets it go', async () => {
    const { page } = await openLab();
    await pressKeys(page, [' ']);
    await waitForLabState(page, (s) => s.paused);
    const origin = await canvasOrigin(page);
    const frameOf = async (region) => {
      await nextFrames(page);
      return boundingBox(await canvasPicture(page), region, frameBlue);
    };
    // Where a panel's frame starts: its left and right edges and its top (its bottom may lie
    // behind the numbers panel).
    const edges = (box) => box && { x0: box.x0, x1: box.x1, y0: box.y0 };
    const shifted = (box, dx, dy) => ({ x0: box.x0 + dx, x1: box.x1 + dx, y0: box.y0 + dy });
    // the phase portrait by its title strip, with the mouse
    const right = { x0: 420, y0: 0, x1: 1024, y1: abovePanels };
    const phase = edges(await frameOf(right));
    assert.ok(phase, 'no phase panel frame');
    await page.mouse.move(origin.x + 850, origin.y + 32);
    await page.mouse.down();
    for (let i = 1; i <= 8; ++i)
      await page.mouse.move(origin.x + 850 - 150 * i / 8, origin.y + 32 + 40 * i / 8);
    await page.mouse.up();
    assert.deepEqual(edges(await frameOf(right)), shifted(phase, -150, 40));
    // the chart by its title strip, with a finger
    const left = { x0: 0, y0: 0, x1: 560, y1: abovePanels };
    const chart = edges(await frameOf(left));
    assert.ok(chart, 'no chart panel frame');
    await page.touchscreen.touchStart(origin.x + 200, origin.y + 32);
    for (let i = 1; i <= 6; ++i)
      await page.touchscreen.touchMove(origin.x + 200 + 10 * i, origin.y + 32 + 5 * i);
    await page.touchscreen.touchEnd();
    assert.deepEqual(edges(await frameOf(left)), shifted(chart, 60, 30));
    assert.deepEqual(page.record.errors, []);
    await page.close();
  });

  it('downloads the same CSV as the desktop lab writes for the same run', async () => {
    // every method shown, two step sizes
    const keys = [' ', 'f', 'l', 'a', 'r', ...'.'.repeat(25), '[', ...'.'.repeat(5)];
    const desktop = readCsv((await desktopLab(keys, 'e', '.csv')).toString());
    const { page } = await openLab();
    await pressKeys(page, keys);
    await waitForLabState(page, (s) => s.paused && s.h === 0.01);
    const known = fs.readdirSync(site.downloads);
    const from = page.record.console.length;
    await pressKeys(page, ['e']);
    const file = await waitForDownload(site.downloads, '.csv', known);
    assert.match(path.basename(file), /^pendulum-lab-\d{8}-\d{6}\.csv$/);
    await waitForConsole(page, 'Wrote ', from);
    const web = readCsv(fs.readFileSync(file, 'utf8'));
    assert.equal(web.header, desktop.header);
    assert.equal(web.rows.length, desktop.rows.length);
    assert.ok(new Set(web.rows.map((r) => r.method)).size >= 7);
    web.rows.forEach((row, k) => {
      const other = desktop.rows[k];
      assert.equal(row.method, other.method, `row ${k}`);
      assert.deepEqual(row.words, other.words, `row ${k}`);
      assert.equal(row.values.length, other.values.length, `row ${k}`);
      // the same computation; where the two C libraries' functions differ, in the last digits
      row.values.forEach((v, c) => {
        const w = other.values[c];
        assert.ok(Math.abs(v - w) <= 1e-12 * Math.max(1, Math.abs(v), Math.abs(w)),
          `row ${k} column ${c}: ${row.line} against ${other.line}`);
      });
    });
    assert.deepEqual(page.record.errors, []);
    await page.close();
  });

  it('runs a method typed into "Your method" beside the others, in the CSV too, and says what is wrong at its line', async () => {
    const { page } = await openLab();
    const start = await labState(page);
    // a bad text: what is wrong at its line, the line selected, nothing added
    await page.click('#method-text');
    await page.keyboard.type('name = "mine"\ntitle = "Mine"\nkind = "runge-kutta"\nA = [[0, 0], [1, 0]]\nb = [1]\n');
    await page.click('#method-add');
    await page.waitForSelector('#method-problems li.error');
    assert.deepEqual(await page.$eval('#method-problems li.error', (li) => [li.dataset.line, li.textContent]),
      ['5', 'line 5: b has 1 value, not 2 (one per stage: A has 2 rows)']);
    assert.equal(await page.$eval('#method-text', (t) => t.value.slice(t.selectionStart, t.selectionEnd)),
      'b = [1]');
    assert.equal((await labState(page)).methods.length, start.methods.length);

    // a shipped example from the list: added, shown, with a button and a key of its own
    await page.select('#method-example', 'ralston3.toml');
    await page.waitForFunction(() => document.getElementById('method-text').value.includes('name = "ralston3"'));
    await page.click('#method-add');
    await page.waitForSelector('#method-problems li.added');
    let state = await waitForLabState(page, (s) => s.methods.some((m) => m.name === 'ralston3' && m.shown));
    const mine = state.methods.find((m) => m.name === 'ralston3');
    assert.ok(mine.key && !start.methods.some((m) => m.key === mine.key), `key ${mine.key}`);
    await page.waitForSelector('#methods [data-method="ralston3"][aria-pressed="true"]');
    assert.deepEqual(await page.$$eval('#methods [data-method]', (list) => list.map((b) => b.dataset.method)),
      [...state.methods.map((m) => m.name), 'exact']);

    // it runs: ten steps, then the export has its rows beside RK4's
    await page.focus('#canvas');
    await pressKeys(page, [' ']);
    state = await waitForLabState(page, (s) => s.paused);
    await pressKeys(page, ['r', ...'.'.repeat(10)]);
    state = await waitForLabState(page, (s) => s.paused && Math.abs(s.time - 10 * s.h) < 1e-9);
    const known = fs.readdirSync(site.downloads);
    await pressKeys(page, ['e']);
    const csv = readCsv(fs.readFileSync(await waitForDownload(site.downloads, '.csv', known), 'utf8'));
    const rowsOf = (name) => csv.rows.filter((r) => r.method === name);
    assert.equal(rowsOf('ralston3').length, 11);
    assert.equal(rowsOf('rk4').length, 11);
    // third order against fourth: near RK4's angle after 0.2 s, not the same
    const theta = (row) => row.values[2];
    const last = (name) => rowsOf(name)[10];
    assert.ok(Math.abs(theta(last('ralston3')) - theta(last('rk4'))) < 1e-6);
    assert.notEqual(theta(last('ralston3')), theta(last('rk4')));

    // its key hides it
    await pressKeys(page, [mine.key]);
    await waitForLabState(page, (s) => !s.methods.find((m) => m.name === 'ralston3').shown);
    assert.deepEqual(page.record.errors, []);
    await page.close();
  });

  it('downloads a PNG of the canvas\'s size and picture', async () => {
    const { page } = await openLab();
    await pressKeys(page, [' ']);
    await waitForLabState(page, (s) => s.paused);
    await nextFrames(page);
    const shown = await canvasPicture(page);
    const known = fs.readdirSync(site.downloads);
    await pressKeys(page, ['i']);
    const file = await waitForDownload(site.downloads, '.png', known);
    assert.match(path.basename(file), /^pendulum-lab-\d{8}-\d{6}\.png$/);
    const png = decodePng(fs.readFileSync(file));
    const size = await page.$eval('#canvas', (c) => [c.width, c.height]);
    assert.deepEqual([png.width, png.height], size);
    for (const r of Object.values(textRegions)) assert.ok(differing(png, shown, r) <= 10);
    assert.deepEqual(page.record.errors, []);
    await page.close();
  });

  // The settings the page's state holds, without what moves as the lab runs.
  const setupOf = (state) => {
    const { time, paused, cloudPoints, theta0, generation, numbers, ...setup } = state;
    return setup;
  };

  it('keeps its setup in the address, and the address copied opens the same setup', async () => {
    const { page } = await openLab();
    const defaults = await labState(page);
    const historyLength = await page.evaluate(() => history.length);
    // keys and the page's controls: explicit Euler shown, h doubled, the Moon, the angle's chart,
    // friction, a 60 degree swing on a 3.5 m rod
    await pressKeys(page, ['f', ']', 'G', 'C', 'd']);
    const slide = (id, value) => page.$eval(`#${id}`, (input, v) => {
      input.value = v;
      input.dispatchEvent(new Event('input', { bubbles: true }));
    }, value);
    await slide('amplitude', 60);
    await slide('length', 3.5);
    const made = await waitForLabState(page, (s) => s.amplitude === 60 && s.length === 3.5 && s.chart === 'angle'
      && s.friction === 0.05 && s.h === 0.04);
    // the address follows, replaced rather than added to the history
    await page.waitForFunction(() => location.hash.slice(1) === Module.ccall('pendulum_web_link', 'string', [], []));
    const address = page.url();
    assert.match(address, /#methods=euler,midpoint,rk4,explicit-euler&truth=on&h=0\.04&/);
    assert.equal(await page.evaluate(() => history.length), historyLength);

    const copy = await site.open(address.slice(site.url.length));
    await firstFrame(copy);
    assert.deepEqual(setupOf(await labState(copy)), setupOf(made));
    assert.notDeepEqual(setupOf(made), setupOf(defaults));
    await copy.focus('#canvas');

    // the same start: both exports' rows at t = 0 agree
    const startRows = async (p) => {
      await pressKeys(p, [' ', 'r']);
      await waitForLabState(p, (s) => s.paused && s.time === 0);
      const known = fs.readdirSync(site.downloads);
      await pressKeys(p, ['e']);
      const file = await waitForDownload(site.downloads, '.csv', known);
      return readCsv(fs.readFileSync(file, 'utf8')).rows.filter((r) => r.values[0] === 0).map((r) => r.line);
    };
    // (a page behind another draws no frames: each is brought to the front to be driven)
    const second = await startRows(copy);
    assert.deepEqual(copy.record.errors, []);
    await copy.close();
    await page.bringToFront();
    await page.focus('#canvas');
    const first = await startRows(page);
    assert.equal(first.length, 5, first.join('\n'));  // four methods and the reference
    assert.deepEqual(second, first);

    // the Experiment button writes the same setup as a file
    const known = fs.readdirSync(site.downloads);
    await page.click('#controls [data-group="files"] button[title*="experiment"]');
    const file = await waitForDownload(site.downloads, '.toml', known);
    assert.match(path.basename(file), /^pendulum-lab-\d{8}-\d{6}\.toml$/);
    const text = fs.readFileSync(file, 'utf8');
    for (const line of ['methods = ["euler", "midpoint", "rk4", "explicit-euler"]', 'h = 0.04 ', 'gravity = 1.62 ',
      'amplitude = 60 ', 'length = 3.5 ', 'chart = "angle" ', 'friction = 0.05 '])
      assert.ok(text.includes(`\n${line}`), `${line} in\n${text}`);

    // Copy link gives the address: on the clipboard, or shown selected where the page may not use it
    await site.browser.defaultBrowserContext().overridePermissions(site.url.replace(/\/$/, ''),
      ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    await page.click('#copy-link');
    await page.waitForFunction(() => document.getElementById('copy-link').textContent === 'Copied'
      || !document.getElementById('link-text').hidden);
    const shown = await page.$eval('#link-text', (e) => (e.hidden ? null : e.value));
    const copied = shown === null ? await page.evaluate(() => navigator.clipboard.readText()) : shown;
    assert.equal(copied, page.url());
    assert.deepEqual(page.record.errors, []);
    await page.close();
  });

  it('starts from the defaults, with one line saying why, for a link that will not do', async () => {
    const { page: plain } = await openLab();
    const defaults = setupOf(await labState(plain));
    await plain.close();
    const links = {
      'a value off the table': ['#h=0.03', /^link: h=0\.03: Step h takes 0\.00125, 0\.0025, 0\.005, \.\.\. 2\.56 s; /],
      'truncated': ['#methods=euler,midp', /^link: methods: unknown method "midp"; /],
      'hostile': ['#<script>alert(1)</script>&<img src=x onerror=alert(2)>', /^link: /],
      'enormous': [`#h=0.02&${'x'.repeat(100000)}`, /^link: longer than 32 kB; /],
      'a broken method': [`#method=${'A'.repeat(33)}`, /^link: method 1 is not base64url/],
      'broken escapes': ['#h=%E0%A4%A', /^link: "h=%E0%A4%A" holds a broken %-escape/],
    };
    for (const [name, [fragment, says]] of Object.entries(links)) {
      const page = await site.open(`lab.html${fragment}`);
      const dialogs = [];
      page.on('dialog', (d) => { dialogs.push(d.message()); d.dismiss(); });
      await firstFrame(page);
      assert.deepEqual(setupOf(await labState(page)), defaults, name);
      await page.waitForSelector('#note:not([hidden])');
      const note = await page.$eval('#note', (e) => e.textContent);
      assert.match(note, says, name);
      assert.ok(note.endsWith('; the lab starts from its defaults'), note);
      assert.deepEqual(dialogs, [], name);
      assert.deepEqual(page.record.errors, [], name);
      await page.close();
    }
  });

  it('opens a link that carries a method of one\'s own, and keeps it in the address', async () => {
    // Ralston's third-order method as its file's lines, in base64url
    const method = 'name = "ralston3"\ntitle = "Ralston 3"\nkind = "runge-kutta"\n'
      + 'A = [[0, 0, 0], [0.5, 0, 0], [0, 0.75, 0]]\nb = ["2/9", "1/3", "4/9"]\n';
    const encoded = Buffer.from(method).toString('base64url');
    const page = await site.open(`lab.html#methods=rk4,ralston3&h=0.08&method=${encoded}`);
    await firstFrame(page);
    const state = await labState(page);
    assert.deepEqual(state.methods.filter((m) => m.shown).map((m) => m.name), ['rk4', 'ralston3']);
    assert.equal(state.h, 0.08);
    await page.waitForSelector('#methods [data-method="ralston3"]');
    await page.waitForFunction(() => location.hash.includes('&method='));
    assert.equal(await page.$eval('#note', (e) => e.hidden), true);
    const again = await site.open(page.url().slice(site.url.length));
    await firstFrame(again);
    assert.deepEqual(setupOf(await labState(again)), setupOf(state));
    assert.deepEqual(page.record.errors, []);
    assert.deepEqual(again.record.errors, []);
    await again.close();
    await page.close();
  });

  it('ends on q, says so, and starts again', async () => {
    const { page } = await openLab();
    await pressKeys(page, ['q']);
    await page.waitForSelector('#ended:not([hidden])');
    assert.match(await page.$eval('#ended-text', (e) => e.textContent), /ended/);
    assert.equal(await page.$eval('#controls', (e) => e.hidden), true);
    await Promise.all([page.waitForNavigation(), page.click('#start-again')]);
    await firstFrame(page);
    assert.equal((await labState(page)).paused, false);
    assert.deepEqual(page.record.errors, []);
    await page.close();
  });
});
