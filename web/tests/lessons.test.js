'use strict';
// The lessons in the browser: the start page shows each lesson of lessons/ as a card, and each card
// opens the lab prepared, in the setup its file holds, with its title, what to look at and its
// question beside the picture. The cards' pictures are retaken here into the build folder
// (web-pictures/lessons/NAME.jpg, half the lab's size), where the site's copies come from.
const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { sourceDir } = require('./support/native');
const { startSite, firstFrame, labState, keepPicture } = require('./support/site');

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const lessonsDir = path.join(sourceDir, 'lessons');
const lessonNames = fs.readdirSync(lessonsDir).filter((f) => f.endsWith('.toml')).map((f) => f.slice(0, -5)).sort();

// The `name = value` lines of a lesson, its values as JSON reads them: the lessons hold numbers,
// true and false, strings and lists of strings, written as the lab writes them.
function lessonValues(name) {
  const values = {};
  const line = /^([a-z-]+) = ("(?:[^"\\]|\\.)*"|\[[^\]]*\]|[^\s#]+)/;
  for (const text of fs.readFileSync(path.join(lessonsDir, `${name}.toml`), 'utf8').split('\n')) {
    const m = line.exec(text);
    if (m) values[m[1]] = JSON.parse(m[2]);
  }
  return values;
}

describe('the lessons', () => {
  let site;
  before(async () => { site = await startSite(); });
  after(async () => { if (site) await site.close(); });

  it('shows every lesson as a card with its title and picture on the start page', async () => {
    const page = await site.open('index.html');
    await page.waitForFunction(() => [...document.querySelectorAll('a.lesson img')]
      .every((img) => img.complete));
    const cards = await page.$$eval('a.lesson', (list) => list.map((a) => ({
      name: a.dataset.lesson,
      href: a.getAttribute('href'),
      title: a.querySelector('strong').textContent,
      picture: a.querySelector('img').naturalWidth,
    })));
    assert.deepEqual(cards.map((c) => c.name).sort(), lessonNames);
    for (const card of cards) {
      assert.equal(card.href, `lab.html?lesson=${card.name}`);
      assert.equal(card.title, lessonValues(card.name).title);
      assert.equal(card.picture, 512, `${card.name}'s picture`);
    }
    await keepPicture(page, 'lessons-index.png');
    assert.deepEqual(page.record.errors, []);
    await page.close();
  });

  for (const name of lessonNames) {
    it(`opens "${name}" in its setup, with its texts beside the picture`, async () => {
      const lesson = lessonValues(name);
      const index = await site.open('index.html');
      await Promise.all([index.waitForNavigation(), index.click(`a.lesson[data-lesson="${name}"]`)]);
      await firstFrame(index);
      const page = index;
      const state = await labState(page);
      for (const [key, value] of Object.entries(lesson)) {
        if (['title', 'look-at', 'question'].includes(key)) continue;
        if (key === 'methods')
          assert.deepEqual(state.methods.filter((m) => m.shown).map((m) => m.name).sort(), [...value].sort());
        else
          assert.equal(state[key], value, key);
      }
      const texts = await page.evaluate(() => ['#lesson-title', '#lesson-look-at', '#lesson-question']
        .map((s) => document.querySelector(s).textContent));
      assert.deepEqual(texts, [lesson.title, lesson['look-at'], lesson.question]);
      assert.equal(await page.$eval('#lesson', (e) => e.hidden), false);
      assert.equal(await page.$eval('#note', (e) => e.hidden), true);
      // the address holds the lesson and its setup: copied, it opens the same
      await page.waitForFunction(() => location.hash.length > 1);
      const again = await site.open(page.url().slice(site.url.length));
      await firstFrame(again);
      const copied = await labState(again);
      for (const key of Object.keys(lesson).filter((k) => !['title', 'look-at', 'question', 'methods'].includes(k)))
        assert.equal(copied[key], state[key], key);
      assert.equal(await again.$eval('#lesson-title', (e) => e.textContent), lesson.title);
      await again.close();
      await page.bringToFront();

      // the card's picture: the lab a few seconds into the lesson
      await sleep(4000);
      const box = await page.$eval('#canvas', (c) => {
        const r = c.getBoundingClientRect();
        return { x: r.left + window.scrollX, y: r.top + window.scrollY, width: r.width, height: r.height };
      });
      const folder = path.join(process.env.PROJECT_BINARY_DIR || require('node:os').tmpdir(), 'web-pictures', 'lessons');
      fs.mkdirSync(folder, { recursive: true });
      await page.screenshot({ path: path.join(folder, `${name}.jpg`), type: 'jpeg', quality: 85, clip: { ...box, scale: 0.5 } });
      assert.deepEqual(page.record.errors, []);
      await page.close();
    });
  }

  it('says so, and starts from the defaults, for a lesson there is not', async () => {
    const page = await site.open('lab.html?lesson=no-such-lesson');
    await firstFrame(page);
    await page.waitForSelector('#note:not([hidden])');
    assert.equal(await page.$eval('#note', (e) => e.textContent),
      'There is no lesson "no-such-lesson": the lab starts from its defaults.');
    assert.equal(await page.$eval('#lesson', (e) => e.hidden), true);
    assert.deepEqual(page.record.errors, []);
    await page.close();
  });
});
