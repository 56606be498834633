'use strict';
// The lab's on-screen controls, made from the lab's own tables (pendulum_web_tables): a button per
// command that has a label on the page, a slider per setting that keys step up and down, a button
// per choice of the gravity. Each control works through the lab's keys or its one entry point for
// settings, and every control shows the lab's state as the lab reports it, so that buttons,
// sliders and keys pressed on the canvas always agree.
//
// The address follows the lab: its fragment is always the lab's setup as a link
// (pendulum_web_link), replaced as the setup changes without adding to the history, so that the
// address bar, or Copy link, gives a link that opens the lab in the same setup.
(function () {
  const panel = document.getElementById('controls');
  const canvas = document.getElementById('canvas');
  let api = null;
  let state = null;
  const updates = [];  // functions that show the state on a control
  let methodUpdates = [];  // the same for the methods' buttons, made again when a method joins

  function key(k) {
    if (!api) return;
    api.key(k.code, k.special ? 1 : 0);
    refresh();
  }

  function readJson(call, what) {
    try {
      return JSON.parse(call());
    } catch (error) {
      console.warn(`lab ${what} unreadable: ${error.message}`);
      return null;
    }
  }

  const keyText = (k) => (k.special ? { 104: 'PgUp', 105: 'PgDn' }[k.code] || '' :
    (k.code === 32 ? 'space' : String.fromCharCode(k.code)));

  // Buttons hand the keyboard back to the canvas, so that the next key goes to the lab.
  function button(label, title, onClick, keys) {
    const b = document.createElement('button');
    b.type = 'button';
    b.title = title;
    const text = document.createElement('span');
    text.className = 'label';
    text.textContent = label;
    b.append(text);
    for (const k of keys || []) {
      const hint = document.createElement('kbd');
      hint.textContent = keyText(k);
      b.append(' ', hint);
    }
    b.addEventListener('click', () => {
      onClick();
      canvas.focus();
    });
    return b;
  }

  // A sample of a method's line as the lab's legend draws it: its colour, its dashes (on and off
  // lengths for a line 2 pixels wide, from the lab) and its mark in the middle.
  const svgNs = 'http://www.w3.org/2000/svg';
  function lineSample(colour, dashes, mark, width) {
    const svg = document.createElementNS(svgNs, 'svg');
    svg.setAttribute('class', 'swatch line');
    svg.setAttribute('viewBox', '0 0 28 12');
    svg.setAttribute('aria-hidden', 'true');
    const line = document.createElementNS(svgNs, 'line');
    for (const [name, value] of [['x1', 0], ['y1', 6], ['x2', 28], ['y2', 6], ['stroke', colour],
      ['stroke-width', width]]) line.setAttribute(name, value);
    // a plain dash has no second on and off
    const d = dashes || [0, 0, 0, 0];
    if (d[0] > 0) line.setAttribute('stroke-dasharray', (d[2] > 0 ? d : d.slice(0, 2)).join(' '));
    svg.appendChild(line);
    const shapes = {
      circles: ['circle', { cx: 14, cy: 6, r: 3.5 }],
      squares: ['rect', { x: 10.5, y: 2.5, width: 7, height: 7 }],
      triangles: ['polygon', { points: '14,1.5 18.5,9.5 9.5,9.5' }],
      diamonds: ['polygon', { points: '14,1 19,6 14,11 9,6' }],
    };
    if (shapes[mark]) {
      const [tag, attributes] = shapes[mark];
      const shape = document.createElementNS(svgNs, tag);
      for (const [name, value] of Object.entries(attributes)) shape.setAttribute(name, value);
      shape.setAttribute('fill', colour);
      shape.setAttribute('stroke', '#fff');
      svg.appendChild(shape);
    }
    return svg;
  }

  function sectionOf(group) {
    return panel.querySelector(`section[data-group="${group}"]`);
  }

  function rowIn(section) {
    let row = section.querySelector(':scope > .row.wrap');
    if (!row) {
      row = document.createElement('div');
      row.className = 'row wrap';
      section.appendChild(row);
    }
    return row;
  }

  // A slider the person is moving is not moved back under their hand by the next state.
  const lastInput = new WeakMap();
  function busy(input) {
    return input === document.activeElement && Date.now() - (lastInput.get(input) || 0) < 1000;
  }

  const unitText = (s, v) => (s.unit ? `${v} ${s.unit}` : `${v}`);

  // A setting that keys step down and up: a slider over its range (powers of two or ten in whole
  // steps), setting the value through the lab's entry point.
  function slider(setting, command) {
    const id = setting.name === 'h' ? 'h' : setting.name;
    const label = document.createElement('label');
    label.htmlFor = id;
    const output = document.createElement('output');
    output.id = `${id}-value`;
    label.append(`${setting.label} `, output);
    for (const k of command.keys) {
      const hint = document.createElement('kbd');
      hint.textContent = keyText(k);
      label.append(' ', hint);
    }
    const input = document.createElement('input');
    input.type = 'range';
    input.id = id;
    input.title = command.help;
    // Powers of two or ten in whole steps of the slider, counted from the power's exponent; a
    // move goes that many halvings or doublings (tenfolds) from the value held, as the keys would.
    const base = { doubling: 2, decades: 10 }[setting.kind];
    const toSlider = (v) => (base ? Math.round(Math.log(v) / Math.log(base)) : v);
    input.min = toSlider(setting.low);
    input.max = toSlider(setting.high);
    input.step = base ? 1 : (setting.grid || 1);
    input.addEventListener('input', () => {
      lastInput.set(input, Date.now());
      if (!api || !state) return;
      const now = state[setting.name];
      let value = Number(input.value);
      if (base) {
        value = Number((now * base ** (value - toSlider(now))).toPrecision(12));
        value = Math.min(Math.max(value, setting.low), setting.high);
      }
      api.set(setting.name, value);
      refresh();
    });
    const section = sectionOf(command.group);
    section.append(label, input);
    updates.push(() => {
      const v = state[setting.name];
      output.textContent = unitText(setting, v);
      if (!busy(input)) input.value = toSlider(v);
    });
  }

  // A button per method and one for the exact motion, in the table's order; made again whenever
  // a method joins (the page's "Your method").
  function buildMethods(tables) {
    const methods = document.getElementById('methods');
    methods.textContent = '';
    methodUpdates = [];
    for (const c of tables.commands) {
      if (c.act === 'method') {
        const m = state.methods.find((x) => x.name === c.method);
        const keyWords = m.key ? ` (key ${m.key})` : '';
        const b = button(m.title, `${m.title}: show or hide${keyWords}`, () => key(c.keys[0]), c.keys);
        b.className = 'toggle method';
        b.dataset.method = m.name;
        let look = '';
        methods.appendChild(b);
        methodUpdates.push(() => {
          const now = state.methods.find((x) => x.name === c.method);
          b.setAttribute('aria-pressed', String(Boolean(now && now.shown)));
          b.title = now && now.stop ? `${m.title}: ${now.stop}` : `${m.title}: show or hide${keyWords}`;
          // a method from a file may take another look as others are shown
          const seen = now ? `${now.colour} ${now.dashes} ${now.mark}` : look;
          if (now && seen !== look) {
            look = seen;
            const old = b.querySelector('.swatch');
            if (old) old.remove();
            b.prepend(lineSample(now.colour, now.dashes, now.mark, 2.5));
          }
        });
      } else if (c.act === 'setting' && c.setting === 'truth') {
        const b = button(state.truthTitle, `${c.help} (key ${c.keyName})`, () => key(c.keys[0]), c.keys);
        b.className = 'toggle method';
        b.dataset.method = 'exact';
        b.prepend(lineSample('#000', [0, 0, 0, 0], '', 3.5));
        methods.appendChild(b);
        methodUpdates.push(() => {
          b.setAttribute('aria-pressed', String(state.truth));
          b.querySelector('.label').textContent = state.truthTitle;
        });
      }
    }
  }

  function build(tables) {
    const settings = new Map(tables.settings.map((s) => [s.name, s]));
    buildMethods(tables);
    for (const c of tables.commands) {
      if (c.act === 'gesture' || c.act === 'engine' && c.labels.length === 0) continue;
      const setting = c.setting ? settings.get(c.setting) : null;
      if (c.act === 'method' || setting && setting.name === 'truth') continue;
      if (setting && c.keys.length === 2 && ['doubling', 'decades', 'range'].includes(setting.kind)) {
        slider(setting, c);
        continue;
      }
      if (setting && setting.name === 'gravity') {
        const label = document.createElement('p');
        label.className = 'label';
        const output = document.createElement('output');
        output.id = 'gravity-value';
        const hint = document.createElement('kbd');
        hint.textContent = keyText(c.keys[0]);
        label.append(`${setting.label} `, output, ' ', hint);
        const row = document.createElement('div');
        row.id = 'planets';
        row.className = 'row wrap';
        for (const choice of setting.choices) {
          const b = button(choice.label, `${choice.label}: g = ${choice.value} m/s²`, () => {
            if (api.set('gravity', choice.value) !== 0) key(c.keys[0]);
            refresh();
          });
          b.className = 'toggle';
          b.dataset.planet = choice.name;
          row.appendChild(b);
          updates.push(() => b.setAttribute('aria-pressed', String(state.planet === choice.name)));
        }
        sectionOf(c.group).append(label, row);
        updates.push(() => { output.textContent = `${state.gravity} ${setting.unit}`; });
        continue;
      }
      c.labels.forEach((text, i) => {
        const b = button(text, `${c.help} (key ${c.keyName})`, () => key(c.keys[i]), [c.keys[i]]);
        const id = { pause: 'play', step: 'step', restart: 'restart' }[c.act] || (setting && setting.name);
        if (id) b.id = id;
        if (setting && setting.kind === 'toggle') {
          b.className = 'toggle';
          updates.push(() => b.setAttribute('aria-pressed', String(Boolean(state[setting.name]))));
        }
        if (setting && setting.kind === 'choice') {
          const output = document.createElement('output');
          output.id = `${setting.name}-value`;
          b.querySelector('.label').after(' ', output);
          updates.push(() => {
            const v = setting.name === 'friction' ? `${Number(state.damping).toFixed(2)} 1/s`
              : (setting.choices.find((x) => x.name === state[setting.name] || x.value === state[setting.name]) || {}).label;
            output.textContent = v || '';
          });
        }
        if (c.act === 'pause') {
          updates.push(() => {
            b.querySelector('.label').textContent = state.paused ? 'Play' : 'Pause';
            b.setAttribute('aria-pressed', String(state.paused));
          });
        }
        if (c.act === 'step') updates.push(() => { b.disabled = !state.paused; });
        if (setting && setting.name === 'section') updates.push(() => { b.disabled = !state.drive; });
        if (setting && setting.name === 'cloud') {
          const output = document.createElement('output');
          output.id = 'cloud-value';
          b.querySelector('.label').after(' ', output);
          updates.push(() => { output.textContent = state.cloud ? `(${state.cloudPoints} points)` : ''; });
        }
        rowIn(sectionOf(c.group)).appendChild(b);
      });
    }
    updates.push(() => {
      document.getElementById('time').textContent = `${Number(state.time).toFixed(2)} s`;
    });
  }

  let linkShown = null;
  function followAddress() {
    const link = api.link();
    if (link === linkShown) return;
    linkShown = link;
    history.replaceState(history.state, '', `#${link}`);
    const text = document.getElementById('link-text');
    if (!text.hidden) text.value = location.href;
  }

  function refresh() {
    const next = api && readJson(api.state, 'state');
    if (!next) return;
    state = next;
    for (const update of [...methodUpdates, ...updates]) update();
    followAddress();
    document.dispatchEvent(new CustomEvent('pendulum-state', { detail: state }));
  }

  // Copies the address; where the page may not use the clipboard, shows it selected instead.
  async function copyLink() {
    const b = document.getElementById('copy-link');
    const text = document.getElementById('link-text');
    try {
      await navigator.clipboard.writeText(location.href);
      b.textContent = 'Copied';
      setTimeout(() => { b.textContent = 'Copy link'; }, 2000);
    } catch (_) {
      text.hidden = false;
      text.value = location.href;
      text.focus();
      text.select();
    }
  }

  // The lesson's texts beside the picture, and a line for what the lab could not take.
  function showStart(start) {
    const note = document.getElementById('note');
    const said = window.pendulumStartNote || (start && start.problem) || '';
    note.textContent = said;
    note.hidden = !said;
    if (!start || !start.title) return;
    document.getElementById('lesson-title').textContent = start.title;
    document.getElementById('lesson-look-at').textContent = start.lookAt;
    document.getElementById('lesson-question').textContent = start.question;
    document.getElementById('lesson').hidden = false;
    document.title = `${start.title} · Pendulum lab`;
  }

  // The lab answers once its first frame is drawn: by then its state is complete.
  document.addEventListener('pendulum-first-frame', () => {
    api = {
      key: Module.cwrap('pendulum_web_key', null, ['number', 'number']),
      state: Module.cwrap('pendulum_web_state', 'string', []),
      tables: Module.cwrap('pendulum_web_tables', 'string', []),
      set: Module.cwrap('pendulum_web_set', 'number', ['string', 'number']),
      link: Module.cwrap('pendulum_web_link', 'string', []),
      start: Module.cwrap('pendulum_web_start', 'string', []),
    };
    state = readJson(api.state, 'state');
    const tables = readJson(api.tables, 'tables');
    if (!state || !tables) return;
    build(tables);
    const copy = document.getElementById('copy-link');
    rowIn(sectionOf('files')).appendChild(copy);
    copy.addEventListener('click', copyLink);
    showStart(readJson(api.start, 'start'));
    panel.hidden = false;
    refresh();
    // A method of the user's own joined: its button, and its key, beside the others'.
    document.addEventListener('pendulum-methods-changed', () => {
      refresh();
      const now = api && readJson(api.tables, 'tables');
      if (!now) return;
      buildMethods(now);
      refresh();
    });
    // Keys pressed on the canvas change the state too; follow them a few times a second.
    const follow = setInterval(refresh, 250);
    document.addEventListener('pendulum-exit', () => {
      clearInterval(follow);
      api = null;
      panel.hidden = true;
    });
  });
})();
