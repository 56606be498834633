'use strict';
// The lab's frame in headless Chromium (software WebGL), in the view lab_frame_bench times on the
// desktop: a 1024 x 720 canvas, every method and the exact motion shown, stencil shadows and
// motion blur on, no axes, no arrows. Prints the median interval between frames (what a user
// sees), the median time the page's own callback takes, and the CPU time of all the browser's
// processes per frame (less swayed by other work on the machine), over a timed stretch after a
// warm-up.
//
//   node bench/web/lab-frame.js [SITE_DIR] [--seconds=N] [--calls] [--planar] [--no-blur]
//                               [--keys=KEYS]
//
// SITE_DIR defaults to $WEB_SITE_DIR or build-web/site; KEYS are pressed after the view is set. --calls also counts the WebGL calls of
// one frame by name (a diagnostic: counting slows the frame). tools/web-frame-bench.sh runs this
// beside the desktop benchmark and prints the ratio.
const fs = require('node:fs');
const path = require('node:path');
const { serve } = require('../../web/tests/support/server');
const { launch, holdPicture } = require('../../web/tests/support/browser');

const args = process.argv.slice(2);
const flag = (name) => args.includes(`--${name}`);
const option = (name, fallback) => {
  const found = args.find((a) => a.startsWith(`--${name}=`));
  return found ? Number(found.split('=')[1]) : fallback;
};
const siteDir = args.find((a) => !a.startsWith('--')) || process.env.WEB_SITE_DIR ||
  path.join(__dirname, '../../build-web/site');
const seconds = option('seconds', 10);

// Installed before the page's scripts: every animation-frame callback timed, and with --calls
// every WebGL call of the frames counted.
function instrument(countCalls) {
  window.frameTimes = { callbacks: [], intervals: [], calls: {}, shapes: {}, frames: 0 };
  const times = window.frameTimes;
  let last = 0;
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => raf((t) => {
    const start = performance.now();
    if (last) times.intervals.push(start - last);
    last = start;
    callback(t);
    times.callbacks.push(performance.now() - start);
    times.frames++;
  });
  if (!countCalls) return;
  const proto = WebGLRenderingContext.prototype;
  for (const name of Object.getOwnPropertyNames(proto)) {
    const d = Object.getOwnPropertyDescriptor(proto, name);
    if (typeof d.value !== 'function') continue;
    const original = d.value;
    proto[name] = function (...a) {
      times.calls[name] = (times.calls[name] || 0) + 1;
      if (name === 'drawArrays' || name === 'drawElements' || name.startsWith('get') ||
          name === 'isEnabled') {
        const shape = name.startsWith('draw')
          ? `${name} mode ${a[0]} count ${name === 'drawArrays' ? a[2] : a[1]}`
          : `${name} 0x${Number(a[0]).toString(16)}`;
        times.shapes[shape] = (times.shapes[shape] || 0) + 1;
      }
      return original.apply(this, a);
    };
  }
}

// CPU time (ms) of the browser and every process it started: the work the frames take, however
// busy the machine is otherwise.
function browserCpuMs(rootPid) {
  const stats = [];
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const text = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = text.slice(text.lastIndexOf(')') + 2).split(' ');
      stats.push({ pid: Number(entry), ppid: Number(fields[1]),
        ticks: Number(fields[11]) + Number(fields[12]) });
    } catch { /* gone meanwhile */ }
  }
  const tree = new Set([rootPid]);
  for (let grew = true; grew;) {
    grew = false;
    for (const p of stats)
      if (!tree.has(p.pid) && tree.has(p.ppid)) { tree.add(p.pid); grew = true; }
  }
  const hz = 100;  // USER_HZ on Linux
  return stats.filter((p) => tree.has(p.pid)).reduce((sum, p) => sum + p.ticks, 0) * 1000 / hz;
}

const median = (a) => {
  const b = a.slice().sort((x, y) => x - y);
  return b.length ? b[Math.floor(b.length / 2)] : NaN;
};

(async () => {
  const server = await serve(siteDir);
  const browser = await launch();
  try {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(instrument, flag('calls'));
    await holdPicture(page, [1024, 720]);
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e && e.message || e)));
    await page.goto(`${server.url}lab.html`);
    await page.waitForFunction(() => document.body.dataset.firstFrame, { timeout: 120000 });
    const firstFrame = Number(await page.evaluate(() => document.body.dataset.firstFrame));

    // The desktop benchmark's view, through the lab's own keys.
    await page.evaluate((planar, blur, extra) => {
      const key = (k) => Module.ccall('pendulum_web_key', null, ['number', 'number'],
        [k.charCodeAt(0), 0]);
      const state = JSON.parse(Module.ccall('pendulum_web_state', 'string', [], []));
      for (const m of state.methods)
        if (!m.shown) key(m.key);
      if (!state.exact) key('t');
      if (!planar) key('s');
      if (blur) key('m');
      for (const k of extra) key(k);
    }, flag('planar'), !flag('no-blur'), (args.find((a) => a.startsWith('--keys=')) || '--keys=').slice(7));
    await new Promise((r) => setTimeout(r, 4000));  // twenty-odd simulated seconds at speed 1
    const rootPid = browser.process().pid;
    const cpuBefore = browserCpuMs(rootPid);
    await page.evaluate(() => {
      const t = window.frameTimes;
      t.callbacks = []; t.intervals = []; t.calls = {}; t.shapes = {}; t.frames = 0;
    });
    await new Promise((r) => setTimeout(r, seconds * 1000));
    const t = await page.evaluate(() => window.frameTimes);
    const cpuMs = browserCpuMs(rootPid) - cpuBefore;
    const size = await page.$eval('#canvas', (c) => `${c.width}x${c.height}`);
    const result = {
      canvas: size,
      view: `${flag('planar') ? 'planar' : 'stencil'} shadows, ${flag('no-blur') ? 'no ' : ''}blur`,
      multisampling: await page.evaluate(() => {
        const gl = document.querySelector('#canvas').getContext('webgl');
        return gl ? gl.getContextAttributes().antialias : 'unknown';
      }),
      firstFrameMs: firstFrame,
      frames: t.frames,
      frameIntervalMedianMs: Number(median(t.intervals).toFixed(1)),
      callbackMedianMs: Number(median(t.callbacks).toFixed(1)),
      cpuMsPerFrame: Number((cpuMs / Math.max(1, t.frames)).toFixed(1)),
    };
    if (flag('calls')) {
      result.callsPerFrame = Object.fromEntries(Object.entries(t.calls)
        .map(([k, v]) => [k, Number((v / Math.max(1, t.frames)).toFixed(1))])
        .sort((a, b) => b[1] - a[1]));
      result.shapesPerFrame = Object.fromEntries(Object.entries(t.shapes)
        .map(([k, v]) => [k, Number((v / Math.max(1, t.frames)).toFixed(1))])
        .sort((a, b) => b[1] - a[1]).slice(0, 25));
    }
    if (errors.length) result.pageErrors = errors;
    console.log(JSON.stringify(result, null, 1));
  } finally {
    await browser.close();
    await server.close();
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
