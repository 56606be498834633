'use strict';
// The lab's "Your method" editor: the text of a method file, typed or begun from one of the shipped
// examples (methods/, copied into the site with its list, methods/index.json), added to the running
// lab with pendulum_web_add_method, which reads it as a file is read. What is wrong comes back with
// the line it stands on: listed under the text, and the text's line selected. An added method runs
// beside the others at once, and the lab's controls are made again to show it.
(function () {
  const text = document.getElementById('method-text');
  const examples = document.getElementById('method-example');
  const add = document.getElementById('method-add');
  const problems = document.getElementById('method-problems');
  // What the reader takes: a file of 64 kB. Far larger texts are not sent to the program at all.
  const largestSent = 256 * 1024;
  let addMethod = null;

  fetch('methods/index.json')
    .then((response) => (response.ok ? response.json() : []))
    .then((files) => {
      for (const file of files) {
        const option = document.createElement('option');
        option.value = file;
        option.textContent = file.replace(/\.toml$/, '');
        examples.appendChild(option);
      }
    })
    .catch(() => {});

  examples.addEventListener('change', async () => {
    if (!examples.value) return;
    const response = await fetch(`methods/${encodeURIComponent(examples.value)}`);
    if (!response.ok) return;
    text.value = await response.text();
    show({ ok: false, errors: [], warnings: [] });
  });

  // Selects line `n` (from 1) of the text and scrolls it into view.
  function selectLine(n) {
    const lines = text.value.split('\n');
    const line = Math.min(Math.max(n, 1), lines.length);
    let start = 0;
    for (let i = 0; i < line - 1; ++i) start += lines[i].length + 1;
    text.focus();
    text.setSelectionRange(start, start + lines[line - 1].length);
    const height = text.scrollHeight / Math.max(lines.length, 1);
    text.scrollTop = Math.max(0, (line - 3) * height);
  }

  function item(className, words, line) {
    const li = document.createElement('li');
    li.className = className;
    li.textContent = words;
    if (line) {
      li.dataset.line = String(line);
      li.title = `line ${line} of the text`;
      li.addEventListener('click', () => selectLine(line));
    }
    problems.appendChild(li);
  }

  function show(result) {
    problems.textContent = '';
    for (const e of result.errors) item('error', `line ${e.line}: ${e.message}`, e.line);
    for (const w of result.warnings) item('warning', `line ${w.line}: warning: ${w.message}`, w.line);
    if (result.ok) item('added', `${result.name} runs beside the others`);
    if (result.errors.length) selectLine(result.errors[0].line);
  }

  add.addEventListener('click', () => {
    if (!addMethod) return;
    const source = text.value;
    let result;
    if (source.length > largestSent) {
      result = { ok: false, errors: [{ line: 1, message: 'the file is larger than 64 kB' }], warnings: [] };
    } else {
      try {
        result = JSON.parse(addMethod(source));
      } catch (error) {
        console.warn(`the lab's answer is unreadable: ${error.message}`);
        return;
      }
    }
    show(result);
    if (result.ok) document.dispatchEvent(new CustomEvent('pendulum-methods-changed', { detail: result.name }));
  });

  document.addEventListener('pendulum-first-frame', () => {
    addMethod = Module.cwrap('pendulum_web_add_method', 'string', ['string']);
    add.disabled = false;
  });
  document.addEventListener('pendulum-exit', () => {
    addMethod = null;
    add.disabled = true;
  });
})();
