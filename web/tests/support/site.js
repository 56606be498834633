'use strict';
// The built site and the pieces every browser test file shares: one server, one browser, a
// downloads folder, and the programs' state and readiness.
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { serve } = require('./server');
const { launch, openPage, holdPicture } = require('./browser');
const { sourceDir } = require('./native');

const siteDir = process.env.WEB_SITE_DIR || path.join(sourceDir, 'build-web/site');

// Screenshots of the pages for the README, written where the build's other products are.
async function keepPicture(page, name) {
  const folder = path.join(process.env.PROJECT_BINARY_DIR || os.tmpdir(), 'web-pictures');
  fs.mkdirSync(folder, { recursive: true });
  await page.screenshot({ path: path.join(folder, name) });
}

async function startSite() {
  for (const file of ['index.html', 'lab.html', 'demo.html', 'lab.js', 'lab.wasm', 'demo.js'])
    if (!fs.existsSync(path.join(siteDir, file)))
      throw new Error(`no ${file} in ${siteDir}: build the site first (./run-web.sh --build)`);
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'pendulum-web-'));
  const downloads = path.join(folder, 'downloads');
  fs.mkdirSync(downloads);
  const server = await serve(siteDir);
  const browser = await launch();
  return {
    url: server.url,
    downloads,
    browser,
    // A page of the site with its downloads going to `downloads`. The lab's picture is held at
    // `picture` ([width, height] in CSS pixels, the desktop lab's first window unless said
    // otherwise) on every lab page the tab opens, so that it compares with the desktop's; null
    // lets it fill the page as it does for a person. `viewport` (puppeteer's) sets the screen.
    open: async (name, { picture = [1024, 720], viewport } = {}) => {
      const page = await openPage(browser, { downloads });
      if (viewport) await page.setViewport(viewport);
      if (picture) await holdPicture(page, picture);
      await page.goto(`${server.url}${name}`);
      return page;
    },
    close: async () => {
      await browser.close();
      await server.close();
      fs.rmSync(folder, { recursive: true, force: true });
    },
  };
}

// Waits for the program's first frame; returns the milliseconds from navigation to it.
async function firstFrame(page) {
  await page.waitForFunction(() => document.body.dataset.firstFrame);
  return Number(await page.evaluate(() => document.body.dataset.firstFrame));
}

// The lab's state as it reports it to the page's controls.
function labState(page) {
  return page.evaluate(() => JSON.parse(Module.ccall('pendulum_web_state', 'string', [], [])));
}

// Waits until the lab's state satisfies `test` (a function of the state, run in the page).
async function waitForLabState(page, test, argument) {
  await page.waitForFunction(
    (source, arg) => {
      const state = JSON.parse(Module.ccall('pendulum_web_state', 'string', [], []));
      return new Function('state', 'arg', `return (${source})(state, arg);`)(state, arg);
    }, { polling: 50 }, test.toString(), argument);
  return labState(page);
}

module.exports = { startSite, firstFrame, labState, waitForLabState, keepPicture, siteDir };
