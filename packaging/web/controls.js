// The page's own controls around the game: touch buttons and a stick beside or below the picture, gamepads,
// the sound's master volume and mute (kept in the browser's storage), fullscreen, and a pause when the page
// is hidden. Every button reaches the game through the platform's web_button, as a key's would.
(function () {
  'use strict';

  var STICK_DEAD_ZONE = 0.3;     // of the stick's radius: a thumb resting near the middle steers nowhere
  var PAD_DEAD_ZONE = 0.5;       // of a gamepad stick's travel
  var SIDE_MIN = 150;            // px: a landscape column that holds a thumb's stick or buttons
  var BOTTOM_MIN = 300;          // px: the portrait area under the picture that holds them all
  var VOLUME_STEPS = 10;         // the master volume goes from 0 to this, a tenth each
  var BAR_SHOW_MS = 2500;        // how long the desktop's sound and fullscreen bar stays after the mouse moves

  // The touch controls: the handheld button each stands for, what it says, its label, where it sits.
  var CONTROLS = [
    {button: 'stick', text: '', label: broteText('page_move'), place: 'stick'},
    {button: 'y', text: 'Y', label: broteText('page_fire'), place: 'fire'},
    {button: 'run', text: 'B', label: broteText('page_run'), place: 'run'},
    {button: 'select', text: 'SELECT', label: broteText('page_pause'), place: 'select'},
    {button: 'start', text: 'START', label: broteText('page_start'), place: 'start'}
  ];

  // The stick's eight directions, by the eighth of the circle the finger is in (0 is east, counted
  // towards the south as the screen's y grows), and the handheld buttons each one holds.
  var STICK_DIRECTIONS = [
    ['right'], ['right', 'down'], ['down'], ['down', 'left'],
    ['left'], ['left', 'up'], ['up'], ['up', 'right']
  ];

  // The Gamepad API's standard mapping: buttons and the handheld button each stands for.
  var PAD_BUTTONS = [
    {index: 0, button: 'y'},        // A, the bottom face button: fire
    {index: 1, button: 'run'},      // B, the right face button: run
    {index: 4, button: 'voldown'},  // the left shoulder
    {index: 5, button: 'volup'},    // the right shoulder
    {index: 8, button: 'select'},   // Back: pause
    {index: 9, button: 'start'},
    {index: 12, button: 'up'}, {index: 13, button: 'down'}, {index: 14, button: 'left'}, {index: 15, button: 'right'}
  ];
  // The left stick's axes and the buttons each way of them holds.
  var PAD_AXES = [
    {index: 0, minus: 'left', plus: 'right'},
    {index: 1, minus: 'up', plus: 'down'}
  ];

  // The page's own buttons beside the game's: sound, volume, fullscreen, language.
  var ICONS = {
    mute: '<svg viewBox="0 0 24 24" aria-hidden="true"><path d="M3 9h4l5-4v14l-5-4H3z" fill="currentColor"/>' +
          '<path class="wave" d="M15.5 8.5a5 5 0 0 1 0 7M18 6a8.5 8.5 0 0 1 0 12"/>' +
          '<path class="cross" d="M15.5 9l6 6M21.5 9l-6 6"/></svg>',
    fullscreen: '<svg viewBox="0 0 24 24" aria-hidden="true"><path d="M3 9V3h6M15 3h6v6M21 15v6h-6M9 21H3v-6"/></svg>'
  };
  var PAGE_BUTTONS = [
    {id: 'mute', icon: ICONS.mute, label: broteText('page_mute'), action: toggleMute},
    {id: 'volume-down', text: '\u2212', label: broteText('page_volume_down'), action: function () { stepVolume(-1); }},
    {id: 'volume-up', text: '+', label: broteText('page_volume_up'), action: function () { stepVolume(1); }},
    {id: 'fullscreen', icon: ICONS.fullscreen, label: broteText('page_fullscreen'), action: toggleFullscreen},
    {id: 'language', text: broteLanguage.toUpperCase(), label: broteText('page_language'), action: nextLanguage}
  ];

  var touchDevice = navigator.maxTouchPoints > 0 || 'ontouchstart' in window;
  var shown = touchDevice;       // the touch controls show: a touch device, and no key or pad used since a touch
  var sizeStyle = null;          // the page's style element that sizes the picture
  var layer, bar, volumeText, elements = {};
  var touchHeld = {};            // touch identifier -> the handheld buttons it holds
  var padHeld = {};              // gamepad index -> the handheld buttons it holds
  var padsSeen = {};             // gamepad index -> 1 while it is connected
  var sent = {};                 // handheld button -> 1 while the page holds it in the game
  var stickTouch = null;         // the identifier of the finger on the stick
  var audio = null, master = null;
  var sound = readSound();
  var barTimer = 0;
  var silenced = false;          // the page stopped the sound when it was hidden or left

  var api = window.broteControls = {
    presses: 0,                  // button presses handed to the game, for tests
    fit: fit,
    held: function () { return Object.keys(sent).filter(function (b) { return sent[b]; }).sort(); },
    shown: function () { return shown; },
    sound: function () {
      return {level: sound.level, muted: sound.muted, gain: master ? master.gain.value : null,
              state: audio ? audio.state : null};
    },
    // The game's options screen shows and sets the same volume and mute as the bar: one setting.
    setSound: function (level, muted) {
      sound.level = Math.max(0, Math.min(VOLUME_STEPS, level));
      sound.muted = !!muted;
      saveSound();
    }
  };

  // ---- the sound: a master gain every sound and the music pass through, remembered in local storage

  // The saved volume and mute, or full volume and sound on.
  function readSound() {
    var s = {level: VOLUME_STEPS, muted: false};
    try {
      var level = parseInt(localStorage.getItem('brote.volume'), 10);
      if (level >= 0 && level <= VOLUME_STEPS) s.level = level;
      s.muted = localStorage.getItem('brote.muted') === '1';
    } catch (e) { /* storage refused (a private window): the defaults */ }
    return s;
  }

  // Keep the volume and mute for the next visit, and apply them.
  function saveSound() {
    try {
      localStorage.setItem('brote.volume', String(sound.level));
      localStorage.setItem('brote.muted', sound.muted ? '1' : '0');
    } catch (e) { /* storage refused: this visit keeps them */ }
    applySound();
  }

  // Set the master gain and show the volume and mute as they are now.
  function applySound() {
    if (master) master.gain.value = sound.muted ? 0 : sound.level / VOLUME_STEPS;
    if (volumeText) volumeText.textContent = sound.muted ? '\u2014' : String(sound.level * 100 / VOLUME_STEPS);
    var mute = elements.mute;
    if (mute) {
      mute.setAttribute('aria-pressed', sound.muted ? 'true' : 'false');
      mute.classList.toggle('off', sound.muted);
    }
  }

  // The mute button: sound off, or back at the volume it had.
  function toggleMute() {
    sound.muted = !sound.muted;
    saveSound();
  }

  // The volume buttons: a tenth up or down, which also ends a mute.
  function stepVolume(dir) {
    sound.level = Math.max(0, Math.min(VOLUME_STEPS, sound.level + dir));
    sound.muted = false;
    saveSound();
  }

  // SDL makes one audio context and connects every sound to its destination: the context the page makes
  // for it hands out a master gain as that destination, so the page sets the volume of all of them.
  function wrapAudioContext() {
    var Real = window.AudioContext || window.webkitAudioContext;
    if (!Real) return;
    function PageAudioContext(options) {
      var ctx = new Real(options);
      var gain = ctx.createGain();
      gain.connect(ctx.destination);
      Object.defineProperty(ctx, 'destination', {value: gain});
      audio = ctx;
      master = gain;
      applySound();
      if (document.visibilityState === 'hidden') ctx.suspend();
      return ctx;
    }
    PageAudioContext.prototype = Real.prototype;
    window.AudioContext = PageAudioContext;
    if (window.webkitAudioContext) window.webkitAudioContext = PageAudioContext;
  }

  // ---- the game's buttons

  // The game is up and can take buttons: it has told the page its state and its buttons' numbers.
  function running() {
    return !!(window.Module && Module.broteState && Module.broteButtons && Module._web_button);
  }

  // Hold exactly the buttons that some finger or pad holds, each change handed to the game once: releases
  // first, so that a stick sliding round a corner never holds two opposite ways.
  function sync() {
    var want = {};
    [touchHeld, padHeld].forEach(function (holders) {
      Object.keys(holders).forEach(function (k) {
        holders[k].forEach(function (b) { want[b] = 1; });
      });
    });
    var names = Object.keys(Module.broteButtons || {});
    names.forEach(function (b) { if (sent[b] && !want[b]) send(b, 0); });
    names.forEach(function (b) { if (want[b] && !sent[b]) send(b, 1); });
  }

  // Hand one press or release to the game, and count the presses for tests. A press says which hand made
  // it, a pad's or the touch controls', so that the help screen shows the controls in that hand.
  function send(name, down) {
    if (!running()) return;
    sent[name] = down;
    if (down) {
      api.presses++;
      var byPad = Object.keys(padHeld).some(function (k) { return padHeld[k].indexOf(name) >= 0; });
      call('_web_hand', byPad ? Module.broteHands.pad : Module.broteHands.touch);
    }
    call('_web_button', Module.broteButtons[name], down);
  }

  // The player's own choice of language: the next of the page's languages, remembered, and the page
  // started again in it (the game reads its language once, at its start).
  function nextLanguage() {
    var i = BROTE_LANGUAGES.indexOf(broteLanguage);
    try {
      localStorage.setItem('brote-language', BROTE_LANGUAGES[(i + 1) % BROTE_LANGUAGES.length]);
    } catch (e) { /* storage refused: the choice lasts no longer than this page */ }
    location.reload();
  }

  // Call the game; once it has ended there is nothing to call, and the page offers to start again.
  function call(name, a, b) {
    try {
      return Module[name](a, b);
    } catch (e) {
      return 0;
    }
  }

  // ---- touch

  // The stick's buttons for a finger at (x, y): none within the dead zone, else one of eight directions.
  function stickButtons(x, y) {
    var base = elements.stick.getBoundingClientRect();
    var r = base.width / 2;
    var dx = x - (base.left + r), dy = y - (base.top + r);
    var d = Math.sqrt(dx * dx + dy * dy);
    var knob = elements.stick.firstChild;
    var k = Math.min(d, r * 0.6) / (d || 1);
    knob.style.transform = 'translate(' + (dx * k) + 'px, ' + (dy * k) + 'px)';
    if (d < r * STICK_DEAD_ZONE) return [];
    var eighth = Math.round(Math.atan2(dy, dx) / (Math.PI / 4));
    return STICK_DIRECTIONS[(eighth + 8) % 8];
  }

  // The button under a finger; a finger that slides from fire to run takes run.
  function buttonAt(x, y) {
    var el = document.elementFromPoint(x, y);
    while (el && el !== document.body) {
      var b = el.getAttribute && el.getAttribute('data-button');
      if (b && b !== 'stick') return b;
      el = el.parentNode;
    }
    return null;
  }

  // Every finger on the controls: the stick's steers, the others hold the button they are on.
  function onTouch(ev) {
    if (!shown) showControls(true);
    for (var i = 0; i < ev.changedTouches.length; i++) {
      var t = ev.changedTouches[i], id = t.identifier;
      if (ev.type === 'touchstart') {
        if (elements.stick.contains(t.target) && stickTouch === null) stickTouch = id;
      }
      if (ev.type === 'touchend' || ev.type === 'touchcancel') {
        delete touchHeld[id];
        if (id === stickTouch) {
          stickTouch = null;
          elements.stick.firstChild.style.transform = '';
        }
      } else if (id === stickTouch) {
        touchHeld[id] = stickButtons(t.clientX, t.clientY);
      } else {
        var b = buttonAt(t.clientX, t.clientY);
        touchHeld[id] = b ? [b] : [];
      }
    }
    markHeld();
    sync();
    if (ev.cancelable) ev.preventDefault();
  }

  // Light up the touch buttons that are held.
  function markHeld() {
    var lit = {};
    Object.keys(touchHeld).forEach(function (k) {
      if (Number(k) !== stickTouch) touchHeld[k].forEach(function (b) { lit[b] = 1; });
    });
    CONTROLS.forEach(function (c) {
      if (c.button !== 'stick') elements[c.button].classList.toggle('held', !!lit[c.button]);
    });
  }

  // ---- gamepads

  // Read every gamepad once a frame, hand the changes to the game, and pause play when one is gone.
  function pollPads() {
    var pads = navigator.getGamepads ? navigator.getGamepads() : [];
    var now = {};
    for (var i = 0; i < (pads ? pads.length : 0); i++) {
      var p = pads[i];
      if (!p || !p.connected) continue;
      now[p.index] = 1;
      var held = [];
      PAD_BUTTONS.forEach(function (m) {
        var b = p.buttons[m.index];
        if (b && (b.pressed || b.value > 0.5)) held.push(m.button);
      });
      PAD_AXES.forEach(function (a) {
        var v = p.axes[a.index] || 0;
        if (v < -PAD_DEAD_ZONE) held.push(a.minus);
        if (v > PAD_DEAD_ZONE) held.push(a.plus);
      });
      var before = padHeld[p.index] || [];
      if (held.some(function (b) { return before.indexOf(b) < 0; })) showControls(false);
      padHeld[p.index] = held;
      padsSeen[p.index] = 1;
    }
    var lost = Object.keys(padsSeen).filter(function (k) { return !now[k]; });
    lost.forEach(function (k) {
      delete padsSeen[k];
      delete padHeld[k];
    });
    if (running()) {
      sync();
      if (lost.length) call('_web_pause');
    }
    comeBack();
    requestAnimationFrame(pollPads);
  }

  // ---- the page's life

  // Hidden, left or frozen: pause play and stop the sound; shown again: the sound goes on.
  function onPageLife(ev) {
    var away = ev.type === 'pagehide' || ev.type === 'freeze' || document.visibilityState === 'hidden';
    if (away) {
      if (running()) call('_web_pause');
      if (audio && audio.state === 'running') audio.suspend();
      silenced = true;
    } else {
      comeBack();
    }
  }

  // The page shows and runs again (told by an event, or by the next frame drawn): the sound goes on.
  function comeBack() {
    if (!silenced || document.visibilityState !== 'visible') return;
    silenced = false;
    if (audio && audio.state === 'suspended') audio.resume();
  }

  // ---- fullscreen

  // The fullscreen button: the whole page fullscreen, or back to the window.
  function toggleFullscreen() {
    var d = document, root = d.documentElement;
    if (d.fullscreenElement || d.webkitFullscreenElement) {
      (d.exitFullscreen || d.webkitExitFullscreen).call(d);
      return;
    }
    var ask = root.requestFullscreen || root.webkitRequestFullscreen;
    if (!ask) return;
    var p = ask.call(root, {navigationUI: 'hide'});
    // A phone turns to landscape in fullscreen where it may; where it may not, it stays as it is.
    if (p && p.then && screen.orientation && screen.orientation.lock)
      p.then(function () { return screen.orientation.lock('landscape'); }).catch(function () {});
  }

  // ---- the layout

  // Show the touch controls (a touch) or hide them (a key or a pad), and fit the picture again.
  function showControls(on) {
    if (shown === on) return;
    shown = on;
    if (sizeStyle) fit(sizeStyle);   // it shows or hides them once their places are set
    else document.body.classList.toggle('touch-shown', on);
  }

  // The picture's size in an area: the largest whole factor when it is 2 or more, else the largest size
  // that fits, the pixels still square.
  function pictureSize(w, h) {
    var s = Math.min(w / 320, h / 240);
    if (s >= 2) s = Math.floor(s);
    var pw = Math.floor(320 * s), ph = Math.floor(pw * 3 / 4);
    return [Math.max(pw, 1), Math.max(ph, 1)];
  }

  // Size the picture and place the controls for the window; false leaves a desktop without touch to the
  // page's own whole-factor fit.
  function fit(style) {
    sizeStyle = style;
    if (!touchDevice) return false;
    var w = window.innerWidth, h = window.innerHeight, landscape = w > h;
    var side = 0, bottom = 0, size;
    if (!shown) {
      size = pictureSize(w, h);
    } else if (landscape) {
      size = pictureSize(w - 2 * SIDE_MIN, h);
      side = Math.floor((w - size[0]) / 2);
    } else {
      size = pictureSize(w, h - BOTTOM_MIN);
      bottom = h - size[1];
    }
    var body = document.body.classList;
    body.toggle('landscape', landscape);
    body.toggle('portrait', !landscape);
    body.toggle('touch-shown', shown);
    style.textContent =
      '#canvas { width: ' + size[0] + 'px; height: ' + size[1] + 'px; }\n' +
      '#stage { left: ' + side + 'px; right: ' + side + 'px; bottom: ' + bottom + 'px; }\n' +
      ':root { --side: ' + side + 'px; --bottom: ' + bottom + 'px; --picture-h: ' + size[1] + 'px; }';
    return true;
  }

  // ---- making the elements

  // Make the touch controls and the page's bar from their tables.
  function build() {
    layer = document.createElement('div');
    layer.id = 'touch';
    CONTROLS.forEach(function (c) {
      var el = document.createElement('div');
      el.className = 'control ' + c.place;
      el.setAttribute('data-button', c.button);
      el.setAttribute('aria-label', c.label);
      el.setAttribute('role', 'button');
      if (c.button === 'stick') el.appendChild(document.createElement('div')).className = 'knob';
      else el.textContent = c.text;
      layer.appendChild(el);
      elements[c.button] = el;
    });
    ['touchstart', 'touchmove', 'touchend', 'touchcancel'].forEach(function (t) {
      layer.addEventListener(t, onTouch, {passive: false});
    });
    document.body.appendChild(layer);

    bar = document.createElement('div');
    bar.id = 'pagebar';
    PAGE_BUTTONS.forEach(function (p) {
      var el = document.createElement('button');
      el.id = p.id;
      el.type = 'button';
      el.setAttribute('aria-label', p.label);
      if (p.text) el.textContent = p.text;
      if (p.icon) el.innerHTML = p.icon;
      el.addEventListener('click', function (ev) { p.action(); ev.currentTarget.blur(); focusGame(); });
      bar.appendChild(el);
      elements[p.id] = el;
      if (p.id === 'volume-down') {
        volumeText = bar.appendChild(document.createElement('span'));
        volumeText.className = 'level';
        volumeText.setAttribute('aria-live', 'polite');
      }
    });
    document.body.appendChild(bar);
    document.body.classList.toggle('touch-device', touchDevice);
    document.body.classList.toggle('touch-shown', shown);
    applySound();
  }

  // The keyboard goes to the game again after a page button was clicked.
  function focusGame() {
    var c = document.getElementById('canvas');
    if (c) c.focus();
  }

  // The desktop's bar shows while the mouse moves and goes a moment after.
  function onMouseMove(ev) {
    if (ev.sourceCapabilities && ev.sourceCapabilities.firesTouchEvents) return;
    document.body.classList.add('bar-shown');
    clearTimeout(barTimer);
    barTimer = setTimeout(function () { document.body.classList.remove('bar-shown'); }, BAR_SHOW_MS);
  }

  wrapAudioContext();
  document.addEventListener('DOMContentLoaded', build);
  window.addEventListener('keydown', function () { showControls(false); }, true);
  window.addEventListener('touchstart', function () { showControls(true); }, true);
  window.addEventListener('mousemove', onMouseMove, true);
  document.addEventListener('visibilitychange', onPageLife);
  window.addEventListener('pagehide', onPageLife);
  document.addEventListener('freeze', onPageLife);
  document.addEventListener('resume', onPageLife);
  window.addEventListener('pageshow', onPageLife);
  requestAnimationFrame(pollPads);
})();
