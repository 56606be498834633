'use strict';
// The lab's first frame on a phone beside the desktop's first window, in headless Chromium: the
// milliseconds from navigation to the first frame of lab.html on a 390 x 844 touch screen drawn at
// ratio 2 (a buffer of about 750 x 1460) and with the picture held at 1024 x 720, the sizes taken
// in turn over a number of rounds (the load of a shared machine drifts between one page and the
// next), their medians and the ratio of the medians.
//
//   node bench/web/first-frame.js [SITE_DIR] [--rounds=N]
//
// SITE_DIR defaults to $WEB_SITE_DIR or build-web/site.
const path = require('node:path');
const { serve } = require('../../web/tests/support/server');
const { launch, holdPicture } = require('../../web/tests/support/browser');

const args = process.argv.slice(2);
const found = args.find((a) => a.startsWith('--rounds='));
const rounds = found ? Number(found.split('=')[1]) : 5;
if (!Number.isInteger(rounds) || rounds < 1) {
  console.error('first-frame.js: --rounds takes a whole number from 1');
  process.exit(2);
}
const siteDir = args.find((a) => !a.startsWith('--')) || process.env.WEB_SITE_DIR ||
  path.join(__dirname, '../../build-web/site');

const sizes = {
  phone: { viewport: { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true } },
  desktop: { viewport: { width: 1480, height: 1000, deviceScaleFactor: 1 }, picture: [1024, 720] },
};

const median = (a) => {
  const b = a.slice().sort((x, y) => x - y);
  return b[Math.floor(b.length / 2)];
};

async function firstFrame(browser, url, { viewport, picture }) {
  const page = await browser.newPage();
  try {
    await page.setViewport(viewport);
    if (picture) await holdPicture(page, picture);
    await page.goto(url);
    await page.waitForFunction(() => document.body.dataset.firstFrame, { timeout: 120000 });
    return {
      ms: Number(await page.evaluate(() => document.body.dataset.firstFrame)),
      buffer: await page.$eval('#canvas', (c) => `${c.width}x${c.height}`),
    };
  } finally {
    await page.close();
  }
}

(async () => {
  const server = await serve(siteDir);
  const browser = await launch();
  try {
    const times = { phone: [], desktop: [] };
    const buffers = {};
    for (let i = 0; i < rounds; ++i)
      for (const [name, size] of Object.entries(sizes)) {
        const { ms, buffer } = await firstFrame(browser, `${server.url}lab.html`, size);
        times[name].push(ms);
        buffers[name] = buffer;
      }
    const result = { rounds };
    for (const name of Object.keys(sizes))
      result[name] = { buffer: buffers[name], firstFrameMs: times[name], medianMs: median(times[name]) };
    result.ratio = Number((result.phone.medianMs / result.desktop.medianMs).toFixed(2));
    console.log(JSON.stringify(result, null, 1));
  } finally {
    await browser.close();
    await server.close();
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
