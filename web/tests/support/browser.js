'use strict';
// Headless Chromium from Debian, driven with puppeteer-core: a fresh profile per browser, software
// WebGL (SwiftShader), downloads into a folder of the test's, every page error collected.
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');
const { decodePng } = require('./png');

const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';

// Generous bounds for waiting only: nothing asserts how long anything takes.
const patience = 120000;

async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pendulum-web-profile-'));
  const browser = await puppeteer.launch({
    executablePath: chromiumPath,
    headless: true,
    protocolTimeout: patience * 2,
    args: [
      '--headless', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--disable-gpu', '--disable-background-networking', '--disable-component-update',
      '--disable-sync', '--no-first-run', `--user-data-dir=${profile}`,
      '--window-size=1480,1000',
    ],
    defaultViewport: { width: 1480, height: 1000, deviceScaleFactor: 1 },
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// A page with its page errors and console lines recorded; `downloads` (a folder) receives what
// the page downloads.
async function openPage(browser, { downloads } = {}) {
  const page = await browser.newPage();
  page.setDefaultTimeout(patience);
  const record = { errors: [], console: [] };
  page.on('pageerror', (error) => record.errors.push(String(error && error.message || error)));
  page.on('console', (message) => record.console.push(`${message.type()}: ${message.text()}`));
  if (downloads) {
    const session = await browser.target().createCDPSession();
    await session.send('Browser.setDownloadBehavior',
      { behavior: 'allow', downloadPath: downloads, eventsEnabled: true });
  }
  page.record = record;
  return page;
}

// Waits until a console line contains `text` (counting only lines after the `from`-th).
async function waitForConsole(page, text, from = 0) {
  const end = Date.now() + patience;
  for (;;) {
    const line = page.record.console.slice(from).find((l) => l.includes(text));
    if (line) return line;
    if (Date.now() > end)
      throw new Error(`no console line with "${text}"; lines:\n${page.record.console.join('\n')}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

// Waits for a finished download in `folder` whose name ends with `extension` and is not among
// `known`; returns its path.
async function waitForDownload(folder, extension, known = []) {
  const end = Date.now() + patience;
  for (;;) {
    const found = fs.readdirSync(folder).filter((f) => f.endsWith(extension) && !known.includes(f));
    if (found.length) return path.join(folder, found[0]);
    if (Date.now() > end) throw new Error(`no ${extension} download in ${folder}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

// Keys as the program names them: a capital letter or a shifted symbol is typed with Shift held,
// as a person would (the browser reports the unshifted key code, the program reads the Shift).
const shifted = { '{': 'BracketLeft', '}': 'BracketRight', '+': 'Equal', '_': 'Minus',
  '<': 'Comma', '>': 'Period', '?': 'Slash', ':': 'Semicolon' };
async function pressKeys(page, keys) {
  for (const key of keys) {
    if (key.length === 1 && (/[A-Z]/.test(key) || shifted[key])) {
      await page.keyboard.down('Shift');
      await page.keyboard.press(shifted[key] || `Key${key}`);
      await page.keyboard.up('Shift');
    } else {
      await page.keyboard.press(key);
    }
  }
}

// What the canvas shows, as the page composes it.
async function canvasPicture(page, selector = '#canvas') {
  const element = await page.$(selector);
  if (!element) throw new Error(`no ${selector} on the page`);
  return decodePng(Buffer.from(await element.screenshot({ type: 'png' })));
}

// The canvas's top-left corner in page coordinates, for mouse and touch gestures.
async function canvasOrigin(page, selector = '#canvas') {
  return page.$eval(selector, (c) => {
    const r = c.getBoundingClientRect();
    return { x: r.left, y: r.top };
  });
}

// The lab's picture at a size of its own on every page the tab opens, set before the program
// starts, so that its first frame is already at that size.
function holdPicture(page, [width, height]) {
  return page.evaluateOnNewDocument((w, h) => {
    document.addEventListener('DOMContentLoaded', () => {
      const style = document.createElement('style');
      style.textContent = `main.lab { grid-template-columns: ${w}px minmax(0, 1fr); }
        main.lab #stage { flex: none; width: ${w}px; height: auto; }
        main.lab #canvas { flex: none; width: ${w}px; height: ${h}px; }`;
      document.head.append(style);
    });
  }, width, height);
}

// Waits for two animation frames, so that what was asked for is on the canvas.
function nextFrames(page) {
  return page.evaluate(() => new Promise((resolve) =>
    requestAnimationFrame(() => requestAnimationFrame(() => resolve()))));
}

module.exports = {
  launch, openPage, waitForConsole, waitForDownload, pressKeys, canvasPicture, canvasOrigin,
  nextFrames, holdPicture, patience,
};
