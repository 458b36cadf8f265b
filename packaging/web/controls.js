// The page's own controls around the game: touch buttons and a stick beside or below the picture (at the
// size and opacity the game's options give them), gamepads, the sound's master volume and mute (kept in the
// browser's storage), fullscreen, and a pause when the page is hidden. Every touch control and a pad's
// directions reach the game through the platform's web_button, as a key's would; a pad's other buttons
// through web_pad_button, in the game's one pad layout, for the player's controls to give them actions.
(function () {
  'use strict';

  var STICK_DEAD_ZONE = 0.3;     // of the stick's radius: a thumb resting near the middle steers nowhere
  var PAD_DEAD_ZONE = 0.5;       // of a gamepad stick's travel
  var SIDE_MIN = 150;            // px: a tablet's landscape column that holds a thumb's stick or buttons
  var SIDE_MIN_PHONE = 60;       // px: the narrowest column beside a picture as high as a phone's screen
  var BOTTOM_MIN = 300;          // px: the portrait area under the picture that holds them all
  var HEIGHT_GOAL = 0.95;        // of a phone's height in landscape: a whole factor short of it is not taken
  var TARGET_MIN = 44;           // px: the smallest touch target a fingertip hits surely
  var PILL_W = 64, PILL_H = TARGET_MIN;   // px: SELECT and START
  var GAP = 4;                   // px: between controls, and between a control and the display's numbers
  // The rows of the 320 x 240 screen the on-screen display draws its labels and numbers in (the top one
  // on foot and at the wheel, the bottom one on foot): a control over the picture keeps between them.
  var DISPLAY_TOP = 21, DISPLAY_BOTTOM = 222;
  var DESK_BUTTON = 26;          // px: a desktop bar's button
  var DESK_LEVEL = 30;           // px: the desktop bar's volume figure
  var DESK_MARGIN = 4;           // px: between the desktop bar and the window's edge
  var VOLUME_STEPS = 10;         // the master volume goes from 0 to this, a tenth each
  var BAR_SHOW_MS = 2500;        // how long the desktop's sound and fullscreen bar stays after the mouse moves
  var GROW_STEP = 0.05;          // larger touch controls that do not fit apart shrink by this much until they do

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

  // The Gamepad API's standard mapping's buttons as the game's one pad layout numbers them (the game gives
  // them their actions through the player's controls, as a desktop pad's).
  var PAD_LAYOUT = [
    {index: 0, layout: 0},          // A, the bottom face button
    {index: 1, layout: 1},          // B, the right face button
    {index: 2, layout: 2},          // X, the left face button
    {index: 3, layout: 3},          // Y, the top face button
    {index: 4, layout: 4},          // the left shoulder, LB
    {index: 5, layout: 5},          // the right shoulder, RB
    {index: 6, layout: 11},         // the left trigger, LT
    {index: 7, layout: 12},         // the right trigger, RT
    {index: 8, layout: 6},          // Back
    {index: 9, layout: 7},          // Start
    {index: 10, layout: 9},         // the left stick's click, LS
    {index: 11, layout: 10},        // the right stick's click, RS
    {index: 16, layout: 8}          // the middle button, Guide
  ];
  var PAD_BUTTON_NAME = 'pad';      // a pad's button as the page holds it: 'pad' and its layout number
  // The d-pad: the handheld's directions, whatever the player's controls.
  var PAD_DIRECTIONS = [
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
    menu: '<svg viewBox="0 0 24 24" aria-hidden="true"><path d="M4 6h16M4 12h16M4 18h16"/></svg>',
    fullscreen: '<svg viewBox="0 0 24 24" aria-hidden="true"><path d="M3 9V3h6M15 3h6v6M21 15v6h-6M9 21H3v-6"/></svg>'
  };
  var PAGE_BUTTONS = [
    {id: 'mute', icon: ICONS.mute, label: broteText('page_mute'), action: toggleMute},
    {id: 'volume-down', text: '\u2212', label: broteText('page_volume_down'), action: function () { stepVolume(-1); }},
    {id: 'volume-up', text: '+', label: broteText('page_volume_up'), action: function () { stepVolume(1); }},
    {id: 'fullscreen', icon: ICONS.fullscreen, label: broteText('page_fullscreen'), action: toggleFullscreen},
    {id: 'language', text: broteLanguage.toUpperCase(), label: broteText('page_language'), action: nextLanguage}
  ];

  var touchDevice = broteTouch;   // the page's own finding (index.html): a touch screen
  var shown = touchDevice;       // the touch controls show: a touch device, and no key or pad used since a touch
  var sizeStyle = null;          // the page's style element that sizes the picture
  var insetProbe = null;         // an element padded by the safe area's insets, to read them
  var layout = null;             // the picture's box and the controls' boxes as last placed, for tests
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
  var look = {size: 100, opacity: 100};   // the touch controls' size and opacity in %, as the game's options say
  var grow = 1;                  // the touch controls' size as last fitted: the player's, or less where it did not fit

  var api = window.broteControls = {
    presses: 0,                  // button presses handed to the game, for tests
    touchDevice: touchDevice,    // the game shows the touch controls' options only on a touch screen
    fit: fit,
    layout: function () { return layout; },
    displayRows: [DISPLAY_TOP, DISPLAY_BOTTOM],
    // The handheld buttons the page holds in the game, a pad's buttons by what the game gives them now.
    held: function () {
      return Object.keys(sent).filter(function (b) { return sent[b]; }).map(function (b) {
        var n = padButton(b);
        if (n < 0 || !running()) return b;
        var gives = call('_web_pad_gives', n);
        var name = Object.keys(Module.broteButtons).filter(function (k) { return Module.broteButtons[k] === gives; })[0];
        return name || b;
      }).sort();
    },
    shown: function () { return shown; },
    // The game's options set the touch controls' size and opacity (in %): they are fitted again at once.
    setLook: function (size, opacity) {
      look = {size: size, opacity: opacity};
      if (sizeStyle) fit(sizeStyle);
    },
    look: function () { return {size: look.size, opacity: look.opacity, grown: grow}; },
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
    return !!(window.Module && Module.broteState && Module.broteButtons && Module._web_button && Module._web_pad_button);
  }

  // The layout number of a pad's button as the page holds it ('pad7'); -1 for a handheld button's name.
  function padButton(name) {
    return name.indexOf(PAD_BUTTON_NAME) === 0 ? Number(name.slice(PAD_BUTTON_NAME.length)) : -1;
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
    var names = Object.keys(Module.broteButtons || {}).concat(Object.keys(want).concat(Object.keys(sent)).filter(function (b) {
      return padButton(b) >= 0;
    }));
    names.forEach(function (b) { if (sent[b] && !want[b]) send(b, 0); });
    names.forEach(function (b) { if (want[b] && !sent[b]) send(b, 1); });
  }

  // Hand one press or release to the game, and count the presses for tests. A press says which hand made
  // it, a pad's or the touch controls', so that the help screen shows the controls in that hand. A pad's
  // button goes as the one pad layout's, the rest as the handheld's buttons.
  function send(name, down) {
    if (!running()) return;
    sent[name] = down;
    if (down) {
      api.presses++;
      var byPad = Object.keys(padHeld).some(function (k) { return padHeld[k].indexOf(name) >= 0; });
      call('_web_hand', byPad ? Module.broteHands.pad : Module.broteHands.touch);
    }
    var n = padButton(name);
    if (n >= 0) call('_web_pad_button', n, down);
    else call('_web_button', Module.broteButtons[name], down);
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
      var pressed = function (index) { var b = p.buttons[index]; return b && (b.pressed || b.value > 0.5); };
      PAD_LAYOUT.forEach(function (m) { if (pressed(m.index)) held.push(PAD_BUTTON_NAME + m.layout); });
      PAD_DIRECTIONS.forEach(function (m) { if (pressed(m.index)) held.push(m.button); });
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
    if (!on) openMenu(false);
    if (sizeStyle) fit(sizeStyle);   // it shows or hides them once their places are set
    else document.body.classList.toggle('touch-shown', on);
  }

  // The safe area's insets (env(safe-area-inset-*): a notch, rounded corners), read from an element padded
  // by them: [left, top, right, bottom] in px.
  function safeInsets() {
    if (!insetProbe) return [0, 0, 0, 0];
    var cs = getComputedStyle(insetProbe);
    return ['paddingLeft', 'paddingTop', 'paddingRight', 'paddingBottom'].map(function (k) {
      return parseFloat(cs[k]) || 0;
    });
  }

  // The picture at scale s: its width and height in whole px, the pixels square.
  function sized(s) {
    var pw = Math.max(1, Math.floor(320 * s));
    return [pw, Math.max(1, Math.floor(pw * 3 / 4))];
  }

  // The picture's size in an area: the largest whole factor when it is 2 or more, else the largest size
  // that fits, the pixels still square.
  function pictureSize(w, h) {
    var s = Math.min(w / 320, h / 240);
    return sized(s >= 2 ? Math.floor(s) : s);
  }

  // The picture beside the controls in landscape. A phone (bars of SIDE_MIN_PHONE or more beside a
  // picture as high as the screen) gets a picture that fills the height: a whole factor when that fills
  // HEIGHT_GOAL of it, else the height itself. A squarer screen (a tablet) keeps columns of SIDE_MIN beside
  // the largest whole factor.
  function landscapePicture(w, h) {
    var s = Math.min(h / 240, w / 320), f = Math.floor(s);
    var size = f >= 1 && 240 * f >= HEIGHT_GOAL * h ? sized(f) : sized(s);
    if ((w - size[0]) / 2 >= SIDE_MIN_PHONE) return size;
    return pictureSize(w - 2 * SIDE_MIN, h);
  }

  // A box {x, y, w, h}.
  function box(x, y, bw, bh) { return {x: Math.round(x), y: Math.round(y), w: Math.round(bw), h: Math.round(bh)}; }

  // A control that lies over the picture keeps off the rows of the on-screen display's numbers: it moves
  // up or down into the rows between them.
  function clearOfDisplay(b, pic) {
    if (b.x >= pic.x + pic.w || b.x + b.w <= pic.x) return b;
    var s = pic.h / 240;
    var top = pic.y + Math.ceil(DISPLAY_TOP * s) + GAP, bottom = pic.y + Math.floor(DISPLAY_BOTTOM * s) - GAP;
    if (b.y + b.h > bottom) b.y = bottom - b.h;
    if (b.y < top) b.y = top;
    return b;
  }

  // The controls' sizes for a screen whose shorter side is n px: the stick, fire and run, each at least a
  // fingertip (TARGET_MIN), then grown (or shrunk) to the size the player chose, never under a fingertip;
  // SELECT and START the same.
  function controlSizes(n) {
    function between(v, lo, hi) { return Math.round(Math.max(lo, Math.min(hi, v))); }
    function grown(v) { return Math.max(TARGET_MIN, Math.round(v * grow)); }
    return {stick: grown(between(0.36 * n, 100, 150)), fire: grown(between(0.22 * n, 56, 84)),
            run: grown(between(0.18 * n, TARGET_MIN + 4, 66)), pillW: grown(PILL_W), pillH: grown(PILL_H)};
  }

  // 1 when the controls placed lie inside the screen's safe area and none over another (in portrait, all
  // below the picture): larger ones that do not are fitted smaller.
  function placesApart(places, w, h, inset, pic, landscape) {
    var boxes = Object.keys(places).map(function (k) { return places[k]; });
    return boxes.every(function (a, i) {
      if (a.x < inset[0] || a.y < inset[1] || a.x + a.w > w - inset[2] || a.y + a.h > h - inset[3]) return false;
      if (!landscape && a.y < pic.y + pic.h) return false;
      return boxes.slice(i + 1).every(function (b) {
        return a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
      });
    });
  }

  // Landscape: SELECT and the page's menu above the stick in the left column, START above run and fire
  // in the right one; the stick, fire and run low, where the thumbs rest. Columns too narrow for them let
  // them reach over the picture's edge.
  function landscapePlaces(w, h, inset, pic) {
    var m = Math.max(6, Math.round(h * 0.025)), z = controlSizes(h), places = {};
    var leftBar = pic.x - inset[0], rightBar = w - inset[2] - (pic.x + pic.w);
    var thumbs = h - inset[3] - 2 * m;          // the bottom edge of the stick and fire
    // The left column: the stick centred in it when it fits, else at the screen's safe edge.
    var sx = leftBar >= z.stick + 2 * m ? inset[0] + (leftBar - z.stick) / 2 : inset[0] + m;
    places.stick = clearOfDisplay(box(sx, thumbs - z.stick, z.stick, z.stick), pic);
    var px = leftBar >= z.pillW + 2 * m ? inset[0] + (leftBar - z.pillW) / 2 : inset[0] + m;
    places.select = clearOfDisplay(box(px, inset[1] + m, z.pillW, z.pillH), pic);
    places.menu = clearOfDisplay(box(px, places.select.y + z.pillH + m, TARGET_MIN, TARGET_MIN), pic);
    // The right column: fire low, run up and to its left when the column holds both side by side, else
    // right above it; START at the top.
    var fx = rightBar >= z.fire + 2 * m ? w - inset[2] - rightBar / 2 - z.fire / 2 : w - inset[2] - m - z.fire;
    places.y = clearOfDisplay(box(fx, thumbs - z.fire, z.fire, z.fire), pic);
    if (rightBar >= z.fire + z.run + 3 * m) {
      places.y.x = w - inset[2] - m - z.fire;
      places.run = clearOfDisplay(box(places.y.x - GAP - z.run, places.y.y + z.fire / 2 - z.run, z.run, z.run), pic);
    } else {
      places.run = clearOfDisplay(box(places.y.x + (z.fire - z.run) / 2, places.y.y - m - z.run, z.run, z.run), pic);
    }
    var qx = rightBar >= z.pillW + 2 * m ? w - inset[2] - rightBar / 2 - z.pillW / 2 : w - inset[2] - m - z.pillW;
    places.start = clearOfDisplay(box(qx, inset[1] + m, z.pillW, z.pillH), pic);
    return places;
  }

  // Portrait: under the picture, the stick at the bottom left and fire and run at the bottom right, low
  // enough for the thumbs; SELECT, START and the page's menu in a row above them.
  function portraitPlaces(w, h, inset, pic) {
    var m = 12, z = controlSizes(w), places = {};
    var thumbs = h - inset[3] - Math.max(m, Math.round(0.06 * h));
    places.stick = box(inset[0] + m, thumbs - z.stick, z.stick, z.stick);
    var middle = places.stick.y + z.stick / 2;
    places.y = box(w - inset[2] - m - z.fire, middle - z.fire / 2, z.fire, z.fire);
    places.run = box(places.y.x - GAP - z.run, places.y.y + z.fire / 2 - z.run, z.run, z.run);
    if (places.run.x < places.stick.x + z.stick + m)   // no room beside fire: right above it
      places.run = box(places.y.x + (z.fire - z.run) / 2, places.y.y - m - z.run, z.run, z.run);
    var top = Math.min(places.stick.y, places.run.y, places.y.y) - 2 * m - z.pillH;
    top = Math.max(top, pic.y + pic.h + m);
    places.select = box(w / 2 - GAP - z.pillW, top, z.pillW, z.pillH);
    places.start = box(w / 2 + GAP, top, z.pillW, z.pillH);
    places.menu = box(w - inset[2] - m - TARGET_MIN, top, TARGET_MIN, TARGET_MIN);
    return places;
  }

  // Size the picture and place the controls and the page's bar for the window. A desktop without touch
  // gets the largest whole factor and its bar in a margin beside the picture, or no bar where none is left.
  function fit(style) {
    sizeStyle = style;
    // The layout viewport: a phone's browser may zoom out to show what is wider than its screen, and the
    // window's inner size then follows that zoom.
    var root = document.documentElement;
    var w = root.clientWidth || window.innerWidth, h = root.clientHeight || window.innerHeight, landscape = w > h;
    var inset = safeInsets(), aw = w - inset[0] - inset[2], ah = h - inset[1] - inset[3];
    var size, places = null, css = [];
    if (!touchDevice) {
      var f = Math.max(1, Math.min(Math.floor(w / 320), Math.floor(h / 240)));
      size = [320 * f, 240 * f];
    } else if (!shown) {
      size = pictureSize(aw, ah);
    } else if (landscape) {
      size = landscapePicture(aw, h - inset[1]);   // a home indicator's strip at the bottom may lie over it
    } else {
      size = pictureSize(aw, ah - BOTTOM_MIN);
    }
    var pic = box(inset[0] + (aw - size[0]) / 2, inset[1] + (ah - size[1]) / 2, size[0], size[1]);
    if (touchDevice && shown && landscape) pic.y = inset[1] + Math.floor((h - inset[1] - size[1]) / 2);
    if (touchDevice && shown) {
      if (!landscape) pic.y = inset[1];
      // The player's size, or as near it as keeps the controls apart and on the screen.
      for (grow = look.size / 100; ; grow = Math.max(1, grow - GROW_STEP)) {
        places = landscape ? landscapePlaces(w, h, inset, pic) : portraitPlaces(w, h, inset, pic);
        if (grow <= 1 || placesApart(places, w, h, inset, pic, landscape)) break;
      }
      Object.keys(places).forEach(function (k) {
        var b = places[k];
        css.push((k === 'menu' ? '#pagemenu' : '[data-button="' + k + '"]') + ' { left: ' + b.x + 'px; top: ' + b.y +
                 'px; width: ' + b.w + 'px; height: ' + b.h + 'px; }');
      });
      css.push('#touch, #pagemenu { opacity: ' + look.opacity / 100 + '; }');
      css.push('#touch { --grow: ' + grow + '; }');
      // The page's menu opens over the middle of the picture.
      css.push('body.touch-device #pagebar { left: ' + (pic.x + pic.w / 2) + 'px; top: ' + (pic.y + pic.h / 2) + 'px; }');
    } else if (!touchDevice) {
      desktopBar(w, h, pic);
    }
    layout = {picture: pic, places: places, insets: inset};
    var body = document.body.classList;
    body.toggle('landscape', landscape);
    body.toggle('portrait', !landscape);
    body.toggle('touch-shown', shown);
    style.textContent =
      '#canvas { width: ' + pic.w + 'px; height: ' + pic.h + 'px; }\n' +
      '#stage { left: ' + pic.x + 'px; top: ' + pic.y + 'px; width: ' + pic.w + 'px; height: ' + pic.h + 'px; }\n' +
      css.join('\n');
    return true;
  }

  // The desktop's bar: a row in the margin above the picture, else a column in the margin to its right;
  // none where the picture leaves neither (the keys still set the volume and fullscreen).
  function desktopBar(w, h, pic) {
    var buttons = PAGE_BUTTONS.length, room = DESK_BUTTON + 2 * DESK_MARGIN;
    var across = buttons * (DESK_BUTTON + 3) + DESK_LEVEL + DESK_MARGIN, down = buttons * (DESK_BUTTON + 3) + DESK_LEVEL;
    var where = pic.y >= room && across <= w ? 'row' : w - (pic.x + pic.w) >= room && down <= h ? 'column' : 'none';
    ['row', 'column', 'none'].forEach(function (k) { document.body.classList.toggle('bar-' + k, k === where); });
  }

  // The page's menu on a touch screen: its buttons open over the picture, and close at the next touch
  // elsewhere or the menu's button.
  function openMenu(on) {
    document.body.classList.toggle('bar-open', on);
    if (elements.menu) elements.menu.setAttribute('aria-expanded', on ? 'true' : 'false');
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

    // On a touch screen the bar's buttons fold behind one, placed with the controls.
    var menu = elements.menu = document.createElement('button');
    menu.id = 'pagemenu';
    menu.type = 'button';
    menu.className = 'control';
    menu.setAttribute('aria-label', broteText('page_menu'));
    menu.setAttribute('aria-controls', 'pagebar');
    menu.innerHTML = ICONS.menu;
    menu.addEventListener('click', function () {
      openMenu(!document.body.classList.contains('bar-open'));
    });
    document.body.appendChild(menu);
    openMenu(false);

    insetProbe = document.createElement('div');
    insetProbe.id = 'safe-area';
    document.body.appendChild(insetProbe);
    document.body.classList.toggle('touch-device', touchDevice);
    document.body.classList.toggle('touch-shown', shown);
    applySound();
    if (sizeStyle) fit(sizeStyle);
  }

  // A touch anywhere but on the page's menu or its buttons closes the menu.
  function closeMenuElsewhere(ev) {
    var t = ev.target;
    if (bar && (bar.contains(t) || (elements.menu && elements.menu.contains(t)))) return;
    openMenu(false);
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
  window.addEventListener('touchstart', function (ev) { showControls(true); closeMenuElsewhere(ev); }, true);
  window.addEventListener('mousemove', onMouseMove, true);
  document.addEventListener('visibilitychange', onPageLife);
  window.addEventListener('pagehide', onPageLife);
  document.addEventListener('freeze', onPageLife);
  document.addEventListener('resume', onPageLife);
  window.addEventListener('pageshow', onPageLife);
  requestAnimationFrame(pollPads);
})();
