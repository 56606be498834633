'use strict';
// The numbers panel's table as an HTML table beside the picture, and a polite live region that
// tells a screen reader what changed in the lab's state: paused, resumed, restarted, a method that
// blew up. Both read the state lab-controls.js follows (its 'pendulum-state' events); the table's
// texts are the lab's own (the page state's "numbers", written as the panel writes them), shown
// as they come, and it is made again about once a second.
(function () {
  const section = document.getElementById('numbers');
  const table = document.getElementById('numbers-table');
  const announce = document.getElementById('announce');
  const tableEvery = 1000;  // ms between two updates of the table
  let shownAt = 0;
  let before = null;  // the state last seen, for the announcements

  function cell(tag, text) {
    const c = document.createElement(tag);
    c.textContent = text;
    return c;
  }

  // The row's method's line as its button in the controls shows it (colour, dashes and mark), else
  // a dot of its colour.
  function swatchOf(state, row) {
    const method = row.truth ? { name: 'exact' } : state.methods.find((m) => m.title === row.title);
    const shown = method && document.querySelector(`#methods [data-method="${CSS.escape(method.name)}"] .swatch`);
    if (shown) return shown.cloneNode(true);
    const dot = document.createElement('span');
    dot.className = 'swatch';
    dot.style.background = row.colour;
    dot.setAttribute('aria-hidden', 'true');
    return dot;
  }

  function showTable(state) {
    const numbers = state.numbers;
    if (!numbers) return;
    const head = document.createElement('tr');
    head.append(cell('th', 'method'));
    for (const heading of numbers.headings) head.append(cell('th', heading));
    for (const th of head.children) th.scope = 'col';
    table.tHead.replaceChildren(head);
    const rows = numbers.rows.map((row) => {
      const tr = document.createElement('tr');
      const name = cell('th', row.title);
      name.scope = 'row';
      name.prepend(swatchOf(state, row), ' ');
      tr.append(name);
      if (row.stop) {
        const said = cell('td', row.stop);
        said.colSpan = numbers.headings.length;
        said.className = 'stopped';
        tr.append(said);
      } else {
        for (const text of row.cells) tr.append(cell('td', text));
      }
      return tr;
    });
    table.tBodies[0].replaceChildren(...rows);
    document.getElementById('numbers-time').textContent = `t = ${Number(state.time).toFixed(2)} s`;
    section.hidden = false;
  }

  // The same words again (restarted twice) are said again: the region is emptied first.
  function say(text) {
    if (announce.textContent !== text) {
      announce.textContent = text;
      return;
    }
    announce.textContent = '';
    setTimeout(() => { announce.textContent = text; }, 100);
  }

  // Only changes of state are said, never the numbers themselves.
  function changes(now) {
    if (!before) return [];
    const said = [];
    if (now.generation !== before.generation) said.push('Restarted');
    else if (now.paused !== before.paused) said.push(now.paused ? 'Paused' : 'Resumed');
    for (const m of now.methods) {
      const was = before.methods.find((x) => x.name === m.name);
      if (m.stop && (!was || was.stop !== m.stop)) said.push(`${m.title} ${m.stop}`);
    }
    return said;
  }

  document.addEventListener('pendulum-state', (event) => {
    const state = event.detail;
    const said = changes(state);
    before = state;
    if (said.length) say(`${said.join('. ')}.`);
    const now = Date.now();
    if (now - shownAt >= tableEvery || said.length) {
      shownAt = now;
      showTable(state);
    }
  });
  document.addEventListener('pendulum-exit', () => { section.hidden = true; });
})();
