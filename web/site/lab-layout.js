'use strict';
// The lab's page on small screens: the controls as a drawer opened by a button in the header
// (wide screens keep them beside the picture and never show the button), and a two-finger pinch
// on the picture, which pendulum-page.js reports in steps, moving the camera as the arrow keys
// Up (nearer) and Down (farther) do.
(function () {
  const drawerButton = document.getElementById('drawer-button');
  const controls = document.getElementById('controls');

  function setDrawer(open) {
    // the focus is not left on a control that disappears
    if (!open && controls.contains(document.activeElement)) drawerButton.focus();
    document.body.classList.toggle('drawer-open', open);
    drawerButton.setAttribute('aria-expanded', String(open));
  }
  drawerButton.addEventListener('click', () => {
    const open = drawerButton.getAttribute('aria-expanded') !== 'true';
    setDrawer(open);
    if (open) {
      const first = controls.querySelector('button, input, select, textarea');
      if (first) first.focus();
    }
  });
  // Escape from within the drawer closes it, the focus back on its button.
  controls.addEventListener('keydown', (event) => {
    if (event.key !== 'Escape' || drawerButton.getAttribute('aria-expanded') !== 'true') return;
    setDrawer(false);
  });

  const cameraKeys = { nearer: 101, farther: 103 };  // GLUT's Up and Down
  document.addEventListener('pendulum-first-frame', () => {
    drawerButton.hidden = false;
    const key = Module.cwrap('pendulum_web_key', null, ['number', 'number']);
    document.addEventListener('pendulum-pinch', (event) => {
      const steps = event.detail;
      for (let i = 0; i < Math.abs(steps); ++i)
        key(steps > 0 ? cameraKeys.nearer : cameraKeys.farther, 1);
    });
  });
  document.addEventListener('pendulum-exit', () => setDrawer(false));
})();
