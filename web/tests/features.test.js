'use strict';
// The graphics features the programs use, one small scene each, drawn by the browser build and by
// the desktop build of the same scene program, compared as the scene's list says.
const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { decodePng } = require('./support/png');
const { largestDifference, meanColourDifference } = require('./support/image');
const { canvasPicture, waitForConsole } = require('./support/browser');
const { binaryDir } = require('./support/native');
const { startSite, firstFrame } = require('./support/site');

const program = path.join(binaryDir, 'web/features/web-features');

// "NAME COMPARE" lines: exact (every pixel within 2 a channel), mean (each 64 x 64 tile's mean
// colour within 4), tolerance:N (every pixel within N).
function sceneList() {
  return execFileSync('timeout', ['60', program, '--list'], { encoding: 'utf8' })
    .split('\n').filter((l) => l.trim()).map((l) => {
      const [name, compare] = l.trim().split(/\s+/);
      return { name, compare };
    });
}

function compare(desktop, web, how) {
  const whole = { x0: 0, y0: 0, x1: desktop.width, y1: desktop.height };
  if (how === 'exact') return { ok: largestDifference(desktop, web, whole) <= 2,
    what: `largest difference ${largestDifference(desktop, web, whole)}` };
  if (how.startsWith('tolerance:')) {
    const most = largestDifference(desktop, web, whole);
    return { ok: most <= Number(how.slice(10)), what: `largest difference ${most}` };
  }
  if (how === 'mean') {
    let worst = 0;
    for (let y = 0; y < desktop.height; y += 64)
      for (let x = 0; x < desktop.width; x += 64)
        worst = Math.max(worst,
          meanColourDifference(desktop, web, { x0: x, y0: y, x1: x + 64, y1: y + 64 }));
    return { ok: worst <= 4, what: `tile means up to ${worst.toFixed(1)} apart` };
  }
  throw new Error(`unknown comparison "${how}"`);
}

describe('the graphics feature scenes', () => {
  let site, folder;
  before(async () => {
    site = await startSite();
    folder = fs.mkdtempSync(path.join(os.tmpdir(), 'pendulum-web-features-'));
  });
  after(async () => {
    if (site) await site.close();
    if (folder) fs.rmSync(folder, { recursive: true, force: true });
  });

  // The browser's accumulation buffer reads back a blur in one of several ways (see Accum.cpp):
  // the scene blurs the same picture in three strips so that each strip takes another, and the
  // strips must agree with each other, not only with the desktop's looser picture.
  it('gives the same blur whichever way the accumulation buffer is read', async () => {
    const page = await site.open('web-features.html?scene=accumulation-paths');
    await firstFrame(page);
    await waitForConsole(page, 'scene accumulation-paths drawn');
    const web = await canvasPicture(page);
    await page.close();
    assert.deepEqual(page.record.errors, []);
    const stripX = [8, 88, 168], stripWidth = 80;
    const at = (x, y) => web.rgb.slice((y * web.width + x) * 3, (y * web.width + x) * 3 + 3);
    let most = 0;
    const reds = new Set();
    for (let y = 0; y < web.height; ++y)
      for (let x = 0; x < stripWidth; ++x) {
        const first = at(stripX[0] + x, y);
        reds.add(first[0]);
        for (const other of stripX.slice(1)) {
          const p = at(other + x, y);
          for (let k = 0; k < 3; ++k) most = Math.max(most, Math.abs(first[k] - p[k]));
        }
      }
    assert.ok(most <= 1, `the strips differ by up to ${most}`);
    // overlapping ghosts: the background and several shades of red, not one flat colour
    assert.ok(reds.size >= 4, `only ${reds.size} shades of red in the blur`);
  });

  it('draws each scene as the desktop does', async (t) => {
    const scenes = sceneList();
    assert.ok(scenes.length > 0, 'no scenes listed');
    for (const { name, compare: how } of scenes) {
      await t.test(`${name} (${how})`, async (s) => {
        const png = path.join(folder, `${name}.png`);
        execFileSync('timeout', ['60', program, '--scene', name, '--png', png]);
        const desktop = decodePng(fs.readFileSync(png));
        const page = await site.open(`web-features.html?scene=${encodeURIComponent(name)}`);
        await firstFrame(page);
        await waitForConsole(page, `scene ${name} drawn`);
        const web = await canvasPicture(page);
        await page.close();
        assert.deepEqual([web.width, web.height], [desktop.width, desktop.height]);
        const result = compare(desktop, web, how);
        s.diagnostic(result.what);
        assert.ok(result.ok, result.what);
        assert.deepEqual(page.record.errors, []);
      });
    }
  });
});
