'use strict';
// The desktop programs of the same source tree, under the test's X display (the suite runs under
// xvfb-run), for the pictures and files the browser's must match: started in a scratch folder
// holding a link to the project's data, driven with xdotool, read back with xwd.
const { spawn, execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { decodeXwd } = require('./image');
const { patience } = require('./browser');

const sourceDir = process.env.PROJECT_SOURCE_DIR || path.resolve(__dirname, '../../..');
const binaryDir = process.env.PROJECT_BINARY_DIR || path.join(sourceDir, 'build');

const programs = {
  lab: { binary: path.join(binaryDir, 'lab/pendulum-lab'), window: 'Pendulum lab' },
  demo: { binary: path.join(binaryDir, 'engine/pendulum-demo'), window: 'Tytul' },
};

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// xdotool can wait for ever for an event that never comes: bound every call.
function xdotool(...args) {
  return execFileSync('timeout', ['10', 'xdotool', ...args], { encoding: 'utf8' }).trim();
}

async function findWindow(name) {
  const end = Date.now() + patience;
  while (Date.now() < end) {
    let id = '';
    try {
      id = xdotool('search', '--onlyvisible', '--name', `^${name}$`).split('\n')[0];
    } catch (_) { /* none yet: xdotool exits 1 */ }
    if (id) return id;
    await sleep(100);
  }
  throw new Error(`no window named "${name}"`);
}

class NativeProgram {
  constructor(name, args = []) {
    const program = programs[name];
    if (!fs.existsSync(program.binary)) throw new Error(`no native build at ${program.binary}`);
    this.windowName = program.window;
    this.dir = fs.mkdtempSync(path.join(os.tmpdir(), `pendulum-web-native-${name}-`));
    fs.symlinkSync(path.join(sourceDir, 'dat'), path.join(this.dir, 'dat'));
    this.output = '';
    this.exit = new Promise((resolve) => {
      this.child = spawn(program.binary, args, { cwd: this.dir, stdio: ['ignore', 'pipe', 'pipe'] });
      this.child.on('exit', (code, signal) => resolve(signal ? -1 : code));
    });
    this.child.stdout.on('data', (d) => { this.output += d; });
    this.child.stderr.on('data', (d) => { this.output += d; });
  }

  async waitFor(text, from = 0) {
    const end = Date.now() + patience;
    while (!this.output.slice(from).includes(text)) {
      if (Date.now() > end) throw new Error(`no "${text}" from the native program:\n${this.output}`);
      await sleep(50);
    }
  }

  async window() {
    if (!this.windowId) {
      this.windowId = await findWindow(this.windowName);
      // Without a window manager GLUT puts the window one pixel off the screen's corner.
      xdotool('windowmove', '--sync', this.windowId, '0', '0');
    }
    return this.windowId;
  }

  // Keys as xdotool names them ("space", "period", "G").
  async key(...keys) {
    xdotool('windowfocus', '--sync', await this.window(), 'key', '--delay', '40', ...keys);
  }

  // Answers the "Vantor" question box with a key.
  async answer(key) {
    const box = await findWindow('Vantor');
    xdotool('windowfocus', '--sync', box, 'key', key);
  }

  // The file a key writes, from the "Wrote <path>" line it prints.
  async written(key, extension) {
    const from = this.output.length;
    await this.key(key);
    await this.waitFor(extension, from);
    const match = this.output.slice(from).match(new RegExp(`Wrote (\\S+\\${extension})`));
    if (!match) throw new Error(`no file written by ${key}:\n${this.output.slice(from)}`);
    return match[1];
  }

  async grab() {
    const dump = execFileSync('timeout', ['10', 'xwd', '-silent', '-id', await this.window()],
      { maxBuffer: 64 << 20 });
    return decodeXwd(dump);
  }

  async quit() {
    if (this.child.exitCode === null && this.child.signalCode === null) {
      try { await this.key('q'); } catch (_) { /* window already gone */ }
      let timer;
      const late = new Promise((resolve) => { timer = setTimeout(resolve, patience, 'timeout'); });
      const status = await Promise.race([this.exit, late]);
      clearTimeout(timer);
      if (status === 'timeout') this.child.kill('SIGKILL');
    }
    fs.rmSync(this.dir, { recursive: true, force: true });
    return this.exit;
  }
}

module.exports = { NativeProgram, sourceDir, binaryDir };
