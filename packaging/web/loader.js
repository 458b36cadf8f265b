// The page's loader: fetches the game (brote.js, brote.wasm) showing the bytes as they arrive, then the
// pictures beyond the menu's, the sounds and the music, which the game may start without (it waits for a
// picture when it needs one); keeps the page's files for offline visits (sw.js).
// The build writes the files and their sizes in place of the @...@ marks (cmake/web_page.cmake).
(function () {
  var GAME = [@WEB_GAME_FILES@];     // [name, bytes]: what the game needs before it can start
  var MUSIC = [@WEB_MUSIC_FILES@];   // [name, bytes]: the pictures beyond the menu's, the sounds, then the
                                     // music, fetched one at a time once the game has arrived
  var bar = document.getElementById('load-bar');
  var box = document.getElementById('load');
  // The bar shows the bytes arrived of the game until it is ready, then of the rest.
  function group(files) {
    var g = {total: 0, arrived: 0};
    files.forEach(function (f) { g.total += f[1]; });
    return g;
  }
  var game = group(GAME), music = group(MUSIC), shown_group = game;

  // Count bytes that arrived and show the group on the bar.
  function show(g, bytes) {
    g.arrived += bytes;
    var part = shown_group.total ? Math.min(shown_group.arrived, shown_group.total) / shown_group.total : 1;
    bar.style.width = (100 * part).toFixed(1) + '%';
    box.setAttribute('aria-valuenow', Math.round(100 * part));
  }

  // The page chose how the game's files come (broteUnpack, index.html): as they are, or their gzip copies
  // unpacked here.
  var unpack_here = !!window.broteUnpack;

  // A game file as it is, or its gzip copy unpacked where that pays; the plain file when there is no copy.
  function fetch_game_file(name) {
    if (!unpack_here)
      return fetch(name);
    return fetch(name + '.gz').then(function (response) {
      if (!response.ok)
        return fetch(name);
      // A host that says the copy is gzip-coded has the browser unpack it already.
      if (response.headers.get('Content-Encoding'))
        return response;
      return new Response(response.body.pipeThrough(new DecompressionStream('gzip')),
                          {status: response.status, headers: {'Content-Type': 'application/octet-stream'}});
    });
  }

  // A fetched file whose body counts its bytes (unpacked) in a group as they are read.
  function fetch_counted(name, g) {
    return (g === game ? fetch_game_file(name) : fetch(name)).then(function (response) {
      if (!response.ok)
        throw new Error(name + ': ' + response.status);
      var reader = response.body.getReader();
      return new Response(new ReadableStream({
        pull: function (out) {
          return reader.read().then(function (r) {
            if (r.done)
              return out.close();
            show(g, r.value.length);
            out.enqueue(r.value);
          });
        }
      }));
    });
  }

  // What went wrong is said where the prompt stands.
  function failed(why) {
    var start = document.getElementById('start');
    start.textContent = broteText('page_failed') + ' (' + why + ')';
    console.warn('loader:', why);
  }

  // The program is compiled while it arrives, whatever type the host says it has.
  var compiled = fetch_counted('brote.wasm', game).then(function (response) {
    var wasm = new Response(response.body, {headers: {'Content-Type': 'application/wasm'}});
    if (WebAssembly.compileStreaming)
      return WebAssembly.compileStreaming(wasm);
    return wasm.arrayBuffer().then(function (bytes) { return WebAssembly.compile(bytes); });
  });
  Module.instantiateWasm = function (imports, receive) {
    compiled.then(function (module) {
      return WebAssembly.instantiate(module, imports).then(function (instance) { receive(instance, module); });
    }).catch(function (e) { failed(e.message); });
    return {};
  };

  // Files that arrive before the game's file system is ready wait for it; later ones go straight in, and
  // the game's platform layer is told (Module.broteFileArrived), so music it asked for meanwhile starts and
  // sounds are heard from then on.
  var ready = false, waiting = [];
  function store(name, bytes) {
    var path = '/' + name;
    Module.FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
    Module.FS.writeFile(path, new Uint8Array(bytes));
    if (Module.broteFileArrived)
      Module.broteFileArrived(path);
  }
  var shown = Module.onRuntimeInitialized;
  Module.onRuntimeInitialized = function () {
    ready = true;
    waiting.forEach(function (w) { store(w[0], w[1]); });
    waiting = [];
    box.classList.add('late');
    box.setAttribute('aria-label', broteText('page_loading_more'));
    shown_group = music;
    show(music, 0);
    if (shown)
      shown();
  };

  // The rest, one file at a time in its order, once the game has arrived; then the page's
  // files are kept for the next visit (the worker fetches each again, answered from the browser's cache).
  function fetch_music(i) {
    if (i >= MUSIC.length) {
      box.classList.add('done');
      keep_for_offline();
      return;
    }
    fetch_counted(MUSIC[i][0], music).then(function (response) {
      return response.arrayBuffer();
    }).then(function (bytes) {
      if (ready)
        store(MUSIC[i][0], bytes);
      else
        waiting.push([MUSIC[i][0], bytes]);
      fetch_music(i + 1);
    }).catch(function (e) {
      // Without a picture the game cannot go on past the menu; without a sound or the music it plays silent.
      if (MUSIC[i][0].indexOf('images/') === 0)
        failed(e.message);
      console.warn('loader: the rest stays silent:', e.message);
      box.classList.add('done');
    });
  }

  // The service worker keeps this version's files; it is registered once everything has arrived, so that
  // its own fetches do not take the line from the game's. Each visit asks for a newer one: a new build's
  // worker then fetches the new files and takes over at once.
  function keep_for_offline() {
    if (!('serviceWorker' in navigator))
      return;
    navigator.serviceWorker.register('sw.js').then(function (r) {
      return r.update();
    }).catch(function (e) { console.warn('loader: offline copy:', e.message); });
  }

  // The program's script runs as soon as it is here; the rest follows the whole game.
  var script = fetch_counted('brote.js', game).then(function (response) {
    return response.text();
  }).then(function (text) {
    var s = document.createElement('script');
    s.text = text;
    document.body.appendChild(s);
  });
  Promise.all([script, compiled]).then(function () {
    fetch_music(0);
  }).catch(function (e) { failed(e.message); });
})();
