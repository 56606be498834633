'use strict';
// The lab's on-screen controls. Each control works through the lab's own keys (or, for the
// sliders of continuous values, its setter), and every control shows the lab's state as the lab
// reports it, so that buttons, sliders and keys pressed on the canvas always agree.
(function () {
  const panel = document.getElementById('controls');
  const canvas = document.getElementById('canvas');
  const special = { PageUp: 104, PageDown: 105 };
  let api = null;
  let state = null;

  function key(k) {
    if (!api) return;
    if (special[k]) api.key(special[k], 1);
    else api.key(k.charCodeAt(0), 0);
    refresh();
  }

  function readState() {
    try {
      return JSON.parse(api.state());
    } catch (error) {
      console.warn(`lab state unreadable: ${error.message}`);
      return null;
    }
  }

  // Buttons hand the keyboard back to the canvas, so that the next key goes to the lab.
  function button(label, title, onClick) {
    const b = document.createElement('button');
    b.type = 'button';
    b.textContent = label;
    b.title = title;
    b.addEventListener('click', () => {
      onClick();
      canvas.focus();
    });
    return b;
  }

  // A step of powers of two between limits, as the lab's keys halve and double it.
  const log2 = (x) => Math.round(Math.log2(x));
  function doublingSlider(id, minKey, downKey, upKey, format) {
    const input = document.getElementById(id);
    const output = document.getElementById(`${id}-value`);
    return {
      input,
      setRange(min, max) { input.min = log2(min); input.max = log2(max); input.step = 1; },
      show(value) { output.textContent = format(value); if (!busy(input)) input.value = log2(value); },
      onInput() {
        const wanted = Number(input.value);
        let now = log2(state[minKey]);
        for (; now < wanted; ++now) key(upKey);
        for (; now > wanted; --now) key(downKey);
      },
    };
  }

  // A slider the person is moving is not moved back under their hand by the next state.
  const lastInput = new WeakMap();
  function busy(input) {
    return input === document.activeElement && Date.now() - (lastInput.get(input) || 0) < 1000;
  }

  function valueSlider(id, name, format, fallbackKeys) {
    const input = document.getElementById(id);
    const output = document.getElementById(`${id}-value`);
    return {
      input,
      show(value) { output.textContent = format(value); if (!busy(input)) input.value = value; },
      onInput() {
        const value = Number(input.value);
        if (api.set(name, value) !== 0 && fallbackKeys) fallbackKeys(value);
        refresh();
      },
    };
  }

  const sliders = {};
  function build(first) {
    const methods = document.getElementById('methods');
    methods.textContent = '';
    for (const m of first.methods) {
      const b = button('', `${m.title}: show or hide (key ${m.key})`, () => key(m.key));
      b.className = 'toggle method';
      b.dataset.method = m.name;
      const swatch = document.createElement('span');
      swatch.className = 'swatch';
      swatch.style.background = m.colour;
      b.append(swatch, `${m.title} `);
      const hint = document.createElement('kbd');
      hint.textContent = m.key;
      b.append(hint);
      methods.appendChild(b);
    }
    const exact = button('', 'The exact motion: show or hide (key t)', () => key('t'));
    exact.className = 'toggle method';
    exact.dataset.method = 'exact';
    const swatch = document.createElement('span');
    swatch.className = 'swatch exact';
    exact.append(swatch, 'Exact motion ');
    const hint = document.createElement('kbd');
    hint.textContent = 't';
    exact.append(hint);
    methods.appendChild(exact);

    for (const el of panel.querySelectorAll('[data-key]')) {
      el.addEventListener('click', () => {
        key(el.dataset.key);
        canvas.focus();
      });
    }

    sliders.h = doublingSlider('h', 'h', '[', ']', (v) => `${v} s`);
    sliders.h.setRange(first.hMin, first.hMax);
    sliders.speed = doublingSlider('speed', 'speed', '-', '=', (v) => `${v} ×`);
    sliders.speed.setRange(first.speedMin, first.speedMax);
    sliders.amplitude = valueSlider('amplitude', 'amplitude', (v) => `${v}°`, (value) => {
      let now = state.amplitude;
      for (; now + 2.5 < value; now += 5) key('PageUp');
      for (; now - 2.5 > value; now -= 5) key('PageDown');
    });
    sliders.amplitude.input.min = first.amplitudeMin;
    sliders.amplitude.input.max = first.amplitudeMax;
    sliders.length = valueSlider('length', 'length', (v) => `${v} m`, (value) => {
      let now = state.length;
      for (; now + 0.25 < value; now += 0.5) key('}');
      for (; now - 0.25 > value; now -= 0.5) key('{');
    });
    sliders.length.input.min = first.lengthMin;
    sliders.length.input.max = first.lengthMax;

    // The lab knows a few planets' gravity; a button each, as the G key steps through them.
    const planets = document.getElementById('planets');
    planets.textContent = '';
    for (const planet of first.planets || []) {
      const b = button(planet.name, `${planet.name}: g = ${planet.gravity} m/s²`, () => {
        if (api.set('gravity', planet.gravity) !== 0) key('G');
        refresh();
      });
      b.className = 'toggle';
      b.dataset.planet = planet.name;
      planets.appendChild(b);
    }
    for (const s of Object.values(sliders)) {
      s.input.addEventListener('input', () => {
        lastInput.set(s.input, Date.now());
        if (state) s.onInput();
      });
    }
  }

  function refresh() {
    const next = api && readState();
    if (!next) return;
    state = next;
    for (const m of state.methods) {
      const b = panel.querySelector(`[data-method="${m.name}"]`);
      if (b) b.setAttribute('aria-pressed', String(m.shown));
    }
    const exact = panel.querySelector('[data-method="exact"]');
    if (exact) exact.setAttribute('aria-pressed', String(state.exact));
    const play = document.getElementById('play');
    play.textContent = state.paused ? 'Play' : 'Pause';
    play.setAttribute('aria-pressed', String(state.paused));
    document.getElementById('step').disabled = !state.paused;
    sliders.h.show(state.h);
    sliders.speed.show(state.speed);
    sliders.amplitude.show(state.amplitude);
    sliders.length.show(state.length);
    for (const b of document.querySelectorAll('#planets [data-planet]'))
      b.setAttribute('aria-pressed', String(b.dataset.planet === state.planet));
    document.getElementById('gravity-value').textContent = `${state.gravity} m/s²`;
    document.getElementById('side').textContent = state.side ? `(${state.side})` : '';
    document.getElementById('time').textContent = `${Number(state.time).toFixed(2)} s`;
    // the chart's mode, the drive and its section, friction and the cloud, as the keys leave them
    const chartNames = { energy: 'energy', angle: 'angle', 'angle-error': 'angle error' };
    const chartName = document.getElementById('chart-name');
    if (chartName) chartName.textContent = chartNames[state.chart] || String(state.chart);
    const pressed = { section: state.section, drive: state.drive, cloud: state.cloud };
    for (const [id, on] of Object.entries(pressed)) {
      const b = document.getElementById(id);
      if (b) b.setAttribute('aria-pressed', String(Boolean(on)));
    }
    const section = document.getElementById('section');
    if (section) section.disabled = !state.drive;
    const friction = document.getElementById('friction-value');
    if (friction) friction.textContent = `${Number(state.friction).toFixed(2)} 1/s`;
    const cloud = document.getElementById('cloud-value');
    if (cloud) cloud.textContent = state.cloud ? `(${state.cloudPoints} points)` : '';
  }

  // The lab answers once its first frame is drawn: by then its state is complete.
  document.addEventListener('pendulum-first-frame', () => {
    api = {
      key: Module.cwrap('pendulum_web_key', null, ['number', 'number']),
      state: Module.cwrap('pendulum_web_state', 'string', []),
      set: Module.cwrap('pendulum_web_set', 'number', ['string', 'number']),
    };
    const first = readState();
    if (!first) return;
    state = first;
    build(first);
    panel.hidden = false;
    refresh();
    // Keys pressed on the canvas change the state too; follow them a few times a second.
    const follow = setInterval(refresh, 250);
    document.addEventListener('pendulum-exit', () => {
      clearInterval(follow);
      api = null;
      panel.hidden = true;
    });
  });
})();
