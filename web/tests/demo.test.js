'use strict';
// The demonstration built for the browser, in headless Chromium, against the desktop one of the
// same source tree under the test's X display: its question, its start-up lines, its picture,
// full screen on Yes, and its end.
const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { differing, meanColourDifference } = require('./support/image');
const { pressKeys, canvasPicture, nextFrames } = require('./support/browser');
const { NativeProgram } = require('./support/native');
const { startSite, firstFrame, keepPicture } = require('./support/site');

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Regions of the 600 x 600 picture that do not move with the pendulum or the chart.
const helpText = { x0: 0, y0: 16, x1: 47, y1: 90 };  // left of the chart panel, below the FPS line
const roomRegions = {
  floor: { x0: 0, y0: 430, x1: 600, y1: 600 },
  rightWall: { x0: 545, y0: 150, x1: 600, y1: 330 },
  leftWall: { x0: 0, y0: 130, x1: 45, y1: 290 },
  sky: { x0: 400, y0: 0, x1: 600, y1: 110 },
};

// What the desktop prints about its GL driver, which the browser's differs from.
const driverLine = /^\s*(Vendor info|Renderer info|OpenGL version|GLU version|GLU extensions)|multisample|_supported|- supported|not supported/;

describe('the demonstration in the browser', () => {
  let site;
  before(async () => { site = await startSite(); });
  after(async () => { if (site) await site.close(); });

  async function question(page) {
    await page.waitForSelector('#question[open]');
    return page.$eval('#question', (d) => [
      d.querySelector('#question-title').textContent, d.querySelector('#question-text').textContent,
      ...[...d.querySelectorAll('button')].map((b) => b.textContent)]);
  }

  it('asks the desktop\'s question; No gives the desktop\'s 600 × 600 picture and lines',
    async (t) => {
      const desktop = new NativeProgram('demo');
      let desktopPicture, startup;
      try {
        await desktop.answer('n');
        await desktop.waitFor('Entering main loop\n');
        startup = desktop.output.slice(0, desktop.output.indexOf('Entering main loop\n') + 18);
        await desktop.window();
        await sleep(1500);
        desktopPicture = await desktop.grab();
      } finally {
        assert.equal(await desktop.quit(), 0, desktop.output);
      }

      const page = await site.open('demo.html');
      assert.deepEqual(await question(page), ['Vantor', 'run full screen mode ?', 'Yes', 'No']);
      await pressKeys(page, ['n']);
      const ms = await firstFrame(page);
      t.diagnostic(`first frame ${ms} ms after navigation (the question answered at once)`);
      assert.deepEqual(await page.$eval('#canvas', (c) => [c.width, c.height]), [600, 600]);
      assert.equal(await page.evaluate(() => document.fullscreenElement), null);

      // every start-up line of the desktop's, in its order, on the browser's console
      const wanted = startup.split('\n').filter((l) => l.trim() && !driverLine.test(l));
      const lines = page.record.console.filter((l) => l.startsWith('log: '))
        .map((l) => l.slice(5));
      let at = 0;
      for (const line of lines) if (at < wanted.length && line === wanted[at]) ++at;
      assert.equal(wanted[at], undefined,
        `missing from the console: "${wanted[at]}"; console:\n${lines.join('\n')}`);

      await sleep(1500);
      await nextFrames(page);
      const web = await canvasPicture(page);
      await keepPicture(page, 'demo-page.png');
      const n = differing(desktopPicture, web, helpText);
      t.diagnostic(`help text: ${n} pixels differ`);
      assert.ok(n <= 20, `help text: ${n} pixels differ`);
      for (const [name, r] of Object.entries(roomRegions)) {
        const d = meanColourDifference(desktopPicture, web, r);
        t.diagnostic(`${name}: mean colours ${d.toFixed(1)} apart`);
        assert.ok(d <= 8, `${name}: mean colours ${d.toFixed(1)} apart`);
      }
      assert.deepEqual(page.record.errors, []);
      await page.close();
    });

  it('asks the browser for full screen on Yes', async () => {
    for (const answer of [['y'], 'click']) {
      const page = await site.open('demo.html');
      await question(page);
      if (answer === 'click') await page.click('#question-yes');
      else await pressKeys(page, answer);
      await firstFrame(page);
      await page.waitForFunction(() => document.fullscreenElement &&
        document.fullscreenElement.contains(document.getElementById('canvas')));
      // the program's picture takes the whole screen
      await page.waitForFunction(() => {
        const c = document.getElementById('canvas');
        return c.width === screen.width && c.height === screen.height;
      });
      assert.deepEqual(page.record.errors, [], String(answer));
      await page.close();
    }
  });

  it('ends on q, says so, and starts again with the question', async () => {
    const page = await site.open('demo.html');
    await question(page);
    await pressKeys(page, ['n']);
    await firstFrame(page);
    await page.focus('#canvas');
    await pressKeys(page, ['q']);
    await page.waitForSelector('#ended:not([hidden])');
    assert.match(await page.$eval('#ended-text', (e) => e.textContent), /ended/);
    await Promise.all([page.waitForNavigation(), page.click('#start-again')]);
    assert.deepEqual(await question(page), ['Vantor', 'run full screen mode ?', 'Yes', 'No']);
    assert.deepEqual(page.record.errors, []);
    await page.close();
  });
});
