'use strict';
// Starts the program named by <body data-program="..."> on the page's canvas and answers the calls
// it makes into the page: its start-up question, its downloads, its first frame and its end.
// Loaded before the program's own script, so that its listeners run ahead of the program's.
(function () {
  const program = document.body.dataset.program;
  const canvas = document.getElementById('canvas');
  const statusLine = document.getElementById('status');
  const question = document.getElementById('question');

  function setStatus(text) {
    statusLine.textContent = text;
    statusLine.hidden = !text;
  }

  // The program listens for keys and mouse presses on the whole window. Keys a focused page
  // control needs (every key of a text to type), and presses on the page's controls, stay with the
  // page; every other key goes to the program wherever the focus is, as on the desktop.
  const controlKeys = {
    button: [' ', 'Enter'],
    a: ['Enter'],
    summary: [' ', 'Enter'],
    select: [' ', 'Enter', 'ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'Home', 'End',
      'PageUp', 'PageDown'],
    input: ['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'Home', 'End', 'PageUp', 'PageDown'],
  };
  function keepKeyFromProgram(event) {
    if (question && question.open) {
      answerKey(event);
      return;
    }
    const target = event.target;
    const tag = target && target.tagName ? target.tagName.toLowerCase() : '';
    const typing = tag === 'textarea' || (tag === 'input' && target.type === 'text');
    const wanted = typing || event.key === 'Tab' || (controlKeys[tag] || []).includes(event.key);
    if (wanted) event.stopImmediatePropagation();
  }
  window.addEventListener('keydown', keepKeyFromProgram, true);
  window.addEventListener('keyup', keepKeyFromProgram, true);
  window.addEventListener('mousedown', (event) => {
    if (event.target !== canvas || (question && question.open)) event.stopImmediatePropagation();
  }, true);

  // Touch on the canvas: one finger drags as the left mouse button does. Two fingers pinch: the
  // drag under way ends, and each change of their distance by pinchStep is reported to the page as
  // a 'pendulum-pinch' event (detail: +1 a step apart, -1 a step together, or more at once); no
  // mouse event follows until every finger has left.
  const touchToMouse = { touchstart: 'mousedown', touchmove: 'mousemove', touchend: 'mouseup',
    touchcancel: 'mouseup' };
  const pinchStep = 1.15;
  let dragging = false;
  let pinch = null;  // the fingers' distance a step was last reported at, while two are down
  const spread = (touches) => Math.hypot(touches[0].clientX - touches[1].clientX,
    touches[0].clientY - touches[1].clientY);
  function mouse(type, touch) {
    canvas.dispatchEvent(new MouseEvent(type, {
      bubbles: true, cancelable: true, view: window, button: 0,
      buttons: type === 'mouseup' ? 0 : 1,
      clientX: touch.clientX, clientY: touch.clientY,
      screenX: touch.screenX, screenY: touch.screenY,
    }));
  }
  function pinchBy(event) {
    if (event.touches.length >= 2) {
      if (!pinch) {
        if (dragging) mouse('mouseup', event.touches[0]);
        dragging = false;
        pinch = { distance: spread(event.touches) };
        return;
      }
      const distance = spread(event.touches);
      const steps = Math.trunc(Math.log(distance / pinch.distance) / Math.log(pinchStep));
      if (steps === 0) return;
      pinch.distance *= pinchStep ** steps;
      document.dispatchEvent(new CustomEvent('pendulum-pinch', { detail: steps }));
    } else if (event.touches.length === 0) {
      pinch = null;
    }
  }
  for (const type of Object.keys(touchToMouse)) {
    window.addEventListener(type, (event) => {
      if (event.target !== canvas) return;
      // The program's own touch translation (on touch screens) would send every touch twice.
      event.stopImmediatePropagation();
      event.preventDefault();
      if (pinch || event.touches.length >= 2) {
        pinchBy(event);
        return;
      }
      dragging = type === 'touchstart' || type === 'touchmove';
      mouse(touchToMouse[type], event.changedTouches[0]);
    }, { capture: true, passive: false });
  }

  // The question box: the program's title and text, Yes and No, and the keys of the desktop's
  // box (y / n / Escape answer, Enter and Space the focused button, Tab and arrows move the focus).
  let answer = null;
  function answerKey(event) {
    event.stopImmediatePropagation();
    if (event.type !== 'keydown') return;
    const yes = document.getElementById('question-yes');
    const no = document.getElementById('question-no');
    const key = event.key;
    if (key === 'y' || key === 'Y') answer(true);
    else if (key === 'n' || key === 'N' || key === 'Escape') answer(false);
    else if (key === 'Enter' || key === ' ') answer(document.activeElement !== no);
    else if (['Tab', 'ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown'].includes(key))
      (document.activeElement === yes ? no : yes).focus();
    else return;
    event.preventDefault();
  }
  if (question) window.pendulumAsk = function (title, text) {
    return new Promise((resolve) => {
      document.getElementById('question-title').textContent = title;
      document.getElementById('question-text').textContent = text;
      answer = (yes) => {
        answer = null;
        question.close();
        // On Yes the program asks for full screen its own way, straight away, while this key
        // press or click still counts as the person's; the browser would refuse a second request,
        // so the page makes none.
        canvas.focus();
        resolve(yes);
      };
      document.getElementById('question-yes').onclick = () => answer && answer(true);
      document.getElementById('question-no').onclick = () => answer && answer(false);
      question.oncancel = (event) => event.preventDefault();
      question.showModal();
      document.getElementById('question-yes').focus();
    });
  };

  // Exports become downloads under the desktop's file names.
  window.pendulumDownload = function (fileName, mimeType, bytes) {
    const url = URL.createObjectURL(new Blob([bytes], { type: mimeType }));
    const link = document.createElement('a');
    link.href = url;
    link.download = fileName;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  };

  window.pendulumFirstFrame = function () {
    // Milliseconds from the start of the navigation to the first frame.
    document.body.dataset.firstFrame = String(Math.round(performance.now()));
    setStatus('');
    document.dispatchEvent(new Event('pendulum-first-frame'));
  };

  window.pendulumExit = function (status) {
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    document.body.classList.add('ended');
    document.getElementById('ended-text').textContent = status === 0
      ? 'The program has ended.' : `The program has ended (status ${status}).`;
    document.getElementById('ended').hidden = false;
    document.getElementById('start-again').focus();
    document.dispatchEvent(new Event('pendulum-exit'));
  };
  document.getElementById('start-again').addEventListener('click', () => location.reload());

  // The lab starts in the setup its address holds: a lesson (lab.html?lesson=NAME, the lesson's
  // file fetched from lessons/ and handed to the lab as its experiment file) and the fragment after
  // '#' (the lab's link, which the lab reads as it reads a file from a stranger: whatever it holds,
  // it is only ever text the lab checks). Past the lab's bound the fragment is cut, and the lab
  // says that it is too long.
  const linkBound = 32 * 1024;
  const search = new URLSearchParams(location.search);
  async function labArguments() {
    const args = [];
    const lesson = search.get('lesson');
    if (lesson !== null) {
      let text = null;
      if (/^[a-z0-9-]{1,64}$/.test(lesson)) {
        try {
          const answer = await fetch(`lessons/${lesson}.toml`);
          if (answer.ok) text = await answer.text();
        } catch (_) { /* no such lesson: said below */ }
      }
      if (text === null) {
        window.pendulumStartNote = `There is no lesson "${lesson.slice(0, 64)}": the lab starts from its defaults.`;
      } else {
        window.Module.preRun.push(() => window.Module.FS.writeFile('/lesson.toml', text));
        args.push('--experiment', '/lesson.toml');
      }
    }
    const fragment = location.hash.slice(1);
    if (fragment) args.push('--link', fragment.slice(0, linkBound + 1));
    return args;
  }

  window.Module = {
    canvas,
    arguments: [],
    preRun: [],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    setStatus,
    onAbort: (what) => setStatus(`The program stopped: ${what}`),
  };
  setStatus('Loading…');
  canvas.addEventListener('webglcontextlost', (event) => {
    setStatus('The graphics context was lost: reload the page.');
    event.preventDefault();
  });
  async function start() {
    const scene = search.get('scene');
    if (program === 'web-features' && scene) window.Module.arguments = ['--scene', scene];
    if (program === 'lab') window.Module.arguments = await labArguments();
    const script = document.createElement('script');
    script.src = `${program}.js`;
    script.onerror = () => setStatus(`Could not load ${program}.js.`);
    document.body.appendChild(script);
  }
  start();
})();
