#!/usr/bin/python3
"""The browser build played in headless Chromium against the desktop build.

Builds the page (scripts/build-web.sh), serves it on 127.0.0.1, opens it in headless Chromium and, through the
DevTools protocol, clicks to start, presses keys to reach level 1 and walk, and compares the canvas with the
desktop's screen at the same moments (brote-shots plays the same presses headless). A waiting screen is
pictured once the game, having taken the keys, gives the page a turn from it (Module.broteState.idle);
during play the page holds the game at a pass (Module.broteHoldAt), so the picture and the presses fall on
exact passes whatever the machine's speed.

Then the loading cases, each on an origin of its own: music whose file arrives after level 1 asked for it
(it starts, unless halted meanwhile), a first visit on a mobile line (1.6 Mbit/s, 150 ms) from a plain static
server and from a host that serves the build's packed copies (the time from opening the page to the menu is
printed), Chromium's installability errors, a second visit with the server gone (played to level 1 from the
service worker's cache) and a new build replacing the kept files.

Colours may differ by up to COLOUR_TOLERANCE per channel (the desktop's screen keeps 5, 6 and 5 bits, the
canvas 8); every pixel must match within it, so a picture out of place by one pixel fails.

Usage: web_test.py SOURCE_DIR DESKTOP_BUILD_DIR
Exits 77 (skipped) only when emscripten or Chromium cannot be installed.
"""
import base64
import email.utils
import functools
import http.server
import io
import json
import re
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

SKIP = 77
COLOUR_TOLERANCE = 8
TIMEOUT = 120          # seconds for any one state to come; generous for a slow, shared machine
UNUSED_KEY = None      # a letter the key table leaves free, asked of it at the start (unused_letter)

# The script, as brote-shots steps: the desktop plays it; the browser plays it with keys.
STEPS = [
    "shot:menu", "press:START", "shot:briefing", "press:Y",
    "5:shot:pass5", "5:down:RIGHT",
    "40:shot:pass40", "40:up:RIGHT", "40:down:B", "40:down:DOWN",
    "70:shot:pass70", "70:up:DOWN", "70:up:B", "70:down:START", "70:up:START",
    "shot:game_over", "press:Y", "shot:menu_again", "press:DOWN", "press:DOWN", "press:START",
]

# DevTools key events for the desktop keys of each button (the page's key codes, as a keyboard sends them).
KEYS = {
    "START": {"key": "Enter", "code": "Enter", "windowsVirtualKeyCode": 13},
    "UP": {"key": "ArrowUp", "code": "ArrowUp", "windowsVirtualKeyCode": 38},
    "Y": {"key": " ", "code": "Space", "windowsVirtualKeyCode": 32},
    "RIGHT": {"key": "ArrowRight", "code": "ArrowRight", "windowsVirtualKeyCode": 39},
    "DOWN": {"key": "ArrowDown", "code": "ArrowDown", "windowsVirtualKeyCode": 40},
    "B": {"key": "Shift", "code": "ShiftLeft", "windowsVirtualKeyCode": 16, "location": 1},
    "SELECT": {"key": "Escape", "code": "Escape", "windowsVirtualKeyCode": 27},
}


def log(*args):
    print("web_test:", *args, flush=True)


def skip(why):
    log("SKIPPED:", why)
    sys.exit(SKIP)


class DevTools:
    """A minimal DevTools protocol client: one page, commands answered in turn; of the events it keeps the
    page's console lines and uncaught errors, to show when the test fails."""

    def __init__(self, url):
        import websocket
        # No Origin header: Chromium refuses a DevTools connection that names an origin it was not told of.
        self.ws = websocket.create_connection(url, timeout=TIMEOUT, suppress_origin=True)
        self.next_id = 0
        self.console = []

    def call(self, method, **params):
        self.next_id += 1
        self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            msg = json.loads(self.ws.recv())
            if msg.get("method") == "Runtime.consoleAPICalled":
                self.console.append(" ".join(str(a.get("value", a.get("description", ""))) for a in msg["params"]["args"]))
            elif msg.get("method") == "Runtime.exceptionThrown":
                self.console.append("uncaught: " + json.dumps(msg["params"]["exceptionDetails"])[:2000])
            if msg.get("id") == self.next_id:
                if "error" in msg:
                    raise RuntimeError("%s: %s" % (method, msg["error"]))
                return msg.get("result", {})

    def js(self, expression):
        r = self.call("Runtime.evaluate", expression=expression, returnByValue=True)
        if "exceptionDetails" in r:
            raise RuntimeError("page script failed: %s" % r["exceptionDetails"])
        return r["result"].get("value")


def wait_for(what, test, timeout=TIMEOUT):
    """Poll until test() returns something true; fail after timeout seconds."""
    end = time.monotonic() + timeout
    while True:
        value = test()
        if value:
            return value
        if time.monotonic() > end:
            raise RuntimeError("timed out waiting for " + what)
        time.sleep(0.05)


def differences(web, desk):
    """Pixels whose colour differs by more than the tolerance in a channel, and the first of them."""
    from PIL import ImageChops
    diff = ImageChops.difference(web, desk).convert("RGB")
    mask = diff.point(lambda v: 255 if v > COLOUR_TOLERANCE else 0)
    bad = [(x, y) for y in range(desk.height) for x in range(desk.width) if max(mask.getpixel((x, y))) > 0] \
        if mask.getbbox() else []
    return bad


def unused_letter(desk_build):
    """A letter key the game's key table does not hold, asked of the table itself (brote-input_echo --keys
    prints its rows, with SDL's key numbers: a letter's is its lower-case character code, in the desktop's
    SDL and in the browser's alike)."""
    out = subprocess.run([os.path.join(desk_build, "brote-input_echo"), "--keys"], check=True,
                         capture_output=True, text=True).stdout
    held = {int(line.split()[1]) for line in out.splitlines() if line.startswith("key ")}
    assert held, "brote-input_echo --keys printed no key table:\n" + out
    free = [c for c in "abcdefghijklmnopqrstuvwxyz" if ord(c) not in held]
    assert free, "the key table holds every letter: the page test has no key the game leaves alone"
    return free[0]


def main():
    global UNUSED_KEY
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    src, desk_build = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    if subprocess.call(["sh", os.path.join(src, "scripts/install-deps.sh"), "--web"]) != 0:
        skip("emscripten or chromium cannot be installed here (scripts/install-deps.sh --web failed)")
    from PIL import Image
    UNUSED_KEY = unused_letter(desk_build)
    log("a key the game has no use for, from its key table: %s" % UNUSED_KEY)

    work = os.path.join(desk_build, "web-test")
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(os.path.join(work, "desktop"))
    os.makedirs(os.path.join(work, "browser"))

    start = time.monotonic()
    subprocess.check_call(["sh", os.path.join(src, "scripts/build-web.sh"), desk_build, os.path.join(desk_build, "web-build")])
    log("web build: %.0f s" % (time.monotonic() - start))
    page_dir = os.path.join(desk_build, "web-build", "web")

    # Both in English: Chromium is started with English as its language, and the desktop is told so.
    subprocess.check_call([os.path.join(desk_build, "brote-shots"), "--language", "en", os.path.join(work, "desktop")]
                          + STEPS, cwd=desk_build)
    os.makedirs(os.path.join(work, "desktop-pause"))
    subprocess.check_call([os.path.join(desk_build, "brote-shots"), "--language", "en", os.path.join(work, "desktop-pause")]
                          + desktop_steps(PAUSE_STEPS), cwd=desk_build)

    handler = functools.partial(QuietHandler, directory=page_dir)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = "http://127.0.0.1:%d/index.html" % server.server_address[1]

    profile = tempfile.mkdtemp(prefix="brote-chromium-")
    chromium = subprocess.Popen(
        ["chromium", "--headless", "--lang=en-US", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
         "--disable-background-networking", "--disable-component-update", "--disable-sync",
         "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
         "--autoplay-policy=no-user-gesture-required", "--remote-debugging-address=127.0.0.1",
         "--remote-debugging-port=0", "--user-data-dir=" + profile, "about:blank"],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        port_file = os.path.join(profile, "DevToolsActivePort")
        wait_for("Chromium's DevTools port", lambda: os.path.exists(port_file) and open(port_file).read().strip())
        port = open(port_file).read().split()[0]
        targets = json.load(urllib.request.urlopen("http://127.0.0.1:%s/json/list" % port, timeout=TIMEOUT))
        page = [t for t in targets if t["type"] == "page"][0]
        dt = DevTools(page["webSocketDebuggerUrl"])
        try:
            run_page(dt, url, work, Image)
            run_loading(dt, src, page_dir, work, Image)
            run_other_devices(dt, url, work, Image)
            run_languages(dt, url, work, Image, desk_build)
            run_kept_scores(dt, url)
            run_hostile_storage(dt, page_dir)
            run_long_settings(dt, url)
            run_refused_storage(dt, page_dir, work, Image)
            run_two_tabs(dt, page_dir, work, Image, port)
            run_options_by_touch(dt, url, work, Image)
            run_game_by_touch(dt, url, work, Image)
            run_pad_rebinding(dt, url, work, Image)
            run_stale_keys(dt, page_dir)
        except Exception:
            log("the page's console:\n  " + "\n  ".join(dt.console[-40:]))
            raise
    finally:
        chromium.terminate()
        try:
            chromium.wait(timeout=30)
        except subprocess.TimeoutExpired:
            chromium.kill()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    log("PASS")
    return 0


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    """Serves the page as a well-configured static host does: the packed copy the build made beside a file
    (.br, else .gz) when the browser accepts its coding, with Content-Encoding and the file's own type, and
    304 to a request whose copy is still current. Counts the bytes it sends (class-wide, by path)."""
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{".wasm": "application/wasm", ".webmanifest": "application/manifest+json"})
    CODINGS = (("br", ".br"), ("gzip", ".gz"))
    sent = []          # (path, coding, bytes) of every body sent

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        accepted = [c.split(";")[0].strip() for c in self.headers.get("Accept-Encoding", "").split(",")]
        for coding, ext in self.CODINGS:
            if coding in accepted and os.path.isfile(path + ext):
                return self.send_packed(path, path + ext, coding)
        f = super().send_head()
        if f is not None and hasattr(f, "name"):
            self.sent.append((self.path, "identity", os.fstat(f.fileno()).st_size))
        return f

    def send_packed(self, path, packed, coding):
        stat = os.stat(packed)
        since = self.headers.get("If-Modified-Since")
        if since:
            try:
                if int(stat.st_mtime) <= email.utils.parsedate_to_datetime(since).timestamp():
                    self.send_response(304)
                    self.end_headers()
                    return None
            except (TypeError, ValueError):
                pass
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", coding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("Last-Modified", self.date_time_string(stat.st_mtime))
        self.end_headers()
        self.sent.append((self.path, coding, stat.st_size))
        return open(packed, "rb")

    def log_message(self, *args):
        pass


def run_page(dt, url, work, Image):
    dt.call("Emulation.setDeviceMetricsOverride", width=400, height=300, deviceScaleFactor=1, mobile=False)
    dt.call("Page.enable")
    dt.call("Runtime.enable")
    dt.call("Page.navigate", url=url)
    t0 = time.monotonic()
    wait_for("the page to load", lambda: dt.js(
        "(function(e){return !!e && e.textContent === broteText('page_prompt')})(document.getElementById('start'))"))
    log("page loaded: %.2f s" % (time.monotonic() - t0))
    box = dt.js("(function(r){return [r.left, r.top, r.width, r.height]})(canvas.getBoundingClientRect())")
    assert box[2:] == [320, 240], "the canvas is shown at %r, not 320 x 240 at a factor of 1" % box

    def click(x, y):
        for kind in ("mousePressed", "mouseReleased"):
            dt.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)

    keys_sent = [0]

    def key(button, down):
        # The page counts the key events that reached it: one counted has reached SDL's queue too.
        k = dict(KEYS[button])
        dt.call("Input.dispatchKeyEvent", type="rawKeyDown" if down else "keyUp", **k)
        keys_sent[0] += 1
        wait_for("the page to get the key", lambda: dt.js("window.keysSeen") >= keys_sent[0])

    def screenshot():
        shot = dt.call("Page.captureScreenshot", format="png",
                       clip={"x": box[0], "y": box[1], "width": 320, "height": 240, "scale": 1})
        return Image.open(io.BytesIO(base64.b64decode(shot["data"]))).convert("RGB")

    def desktop(name):
        return Image.open(os.path.join(work, "desktop", name + ".png")).convert("RGB")

    def compare(name, web):
        web.save(os.path.join(work, "browser", name + ".png"))
        bad = differences(web, desktop(name))
        if bad:
            raise RuntimeError("%s: %d pixels differ from the desktop's, the first at %r (see %s)"
                               % (name, len(bad), bad[0], os.path.join(work, "browser", name + ".png")))
        log("%s: matches the desktop" % name)

    def check_scaling():
        # The page shows the canvas at the largest whole factor that fits the window, also once the game has
        # set its video mode; back at 400 x 300 it is 1 again, as the screenshots expect.
        for width, height, shown in ((1000, 760, [960, 720]), (400, 300, [320, 240])):
            dt.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=1, mobile=False)
            wait_for("the canvas shown at %r in a %d x %d window" % (shown, width, height),
                     lambda: dt.js("(function(r){return [r.width, r.height]})(canvas.getBoundingClientRect())") == shown)
        box[:] = dt.js("(function(r){return [r.left, r.top, r.width, r.height]})(canvas.getBoundingClientRect())")
        log("the canvas scales by whole factors")

    def state():
        return dt.js("Module.broteState")

    dt.js("window.keysSeen = 0; ['keydown', 'keyup'].forEach(function (t) {"
          " window.addEventListener(t, function () { window.keysSeen++; }, true); })")
    idle_before = [0]
    click(box[0] + 160, box[1] + 120)
    t0 = time.monotonic()
    first_holds = sorted({int(s.split(":")[0]) for s in STEPS if s[0].isdigit()})
    dt.js("Module.broteHoldAt = %d" % first_holds[0])
    for step in STEPS:
        parts = step.split(":")
        if len(parts) == 2:
            what, arg = parts
            if what == "shot":
                # The game gives the page a turn from a waiting screen only once it has taken every key
                # pressed and drawn the screen that waits for the next: one such turn after the keys.
                wait_for("a screen to wait for a key", lambda: (state() or {}).get("idle", 0) > idle_before[0])
                web = screenshot()
                if arg == "menu":
                    log("start-up to the menu: %.2f s after the click" % (time.monotonic() - t0))
                compare(arg, web)
                if arg == "menu":
                    check_scaling()
            else:
                key(arg, True)
                key(arg, False)
                idle_before[0] = state()["idle"]
        else:
            n, what, arg = int(parts[0]), parts[1], parts[2]
            wait_for("the game to hold at pass %d" % n, lambda: (state() or {}).get("held") and state()["frames"] == n)
            if what == "shot":
                compare(arg, screenshot())
            else:
                key(arg, what == "down")
            later = [h for h in first_holds if h > n]
            if all(not s.startswith("%d:" % n) for s in STEPS[STEPS.index(step) + 1:]):
                dt.js("Module.broteHoldAt = %s" % (later[0] if later else "Infinity"))

    # The menu's exit entry ends the program, and the page offers to start again.
    wait_for("the page to see the game end",
             lambda: dt.js("document.getElementById('start').textContent === broteText('page_again')"))
    log("the exit entry ended the game; the page offers to start again")

    # Frame time in play, a figure for the report: the passes the game timed, each with the frame's 30-ms wait
    # and the browser's turn, and the game's own work in them.
    st = state()
    log("play: %.1f ms a pass, %.1f ms of it the game's work, over %d passes"
        % (st["pass"] / st["timed"], st["work"] / st["timed"], st["timed"]))



# ---- Loading: a slow line, the music after the game, offline visits, installing, a new build.

# Lines for Network.emulateNetworkConditions (bytes a second): a mobile line, and the line unthrottled.
LINES = {
    "mobile": {"offline": False, "latency": 150, "downloadThroughput": 1.6e6 / 8, "uploadThroughput": 0.75e6 / 8},
    "open": {"offline": False, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1},
}
HELD_PASS = 5          # the pass of level 1 where a case holds the game to look at it


class Site:
    """The page served from a folder on a port of its own, so on an origin of its own, which starts with
    nothing kept (a port may come again: what the browser kept for it is cleared). Packed, it serves the
    build's packed copies as a well-configured host does; else only the files, as a plain static server.
    Requests for paths under a held prefix wait until it is released."""

    def __init__(self, dt, folder, packed=True):
        held = self.held = {}

        class Handler(QuietHandler):
            sent = self.sent = []
            CODINGS = QuietHandler.CODINGS if packed else ()

            def send_head(self):
                for prefix, gate in list(held.items()):
                    if self.path.startswith(prefix):
                        gate.wait(TIMEOUT)
                return super().send_head()

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Handler, directory=folder))
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.port = self.server.server_address[1]
        self.url = "http://127.0.0.1:%d/index.html" % self.port
        dt.call("Storage.clearDataForOrigin", origin="http://127.0.0.1:%d" % self.port, storageTypes="all")
        dt.call("Network.clearBrowserCache")

    def hold(self, prefix):
        self.held[prefix] = threading.Event()

    def release(self, prefix):
        self.held.pop(prefix).set()

    def files_sent(self):
        """What the server has begun to send, a file a line: path, coding, KB."""
        return ", ".join("%s %s %d KB" % (path.lstrip("/"), coding, n // 1024) for path, coding, n in self.sent)

    def stop(self):
        for prefix in list(self.held):
            self.release(prefix)
        if self.server:
            self.server.shutdown()
            self.server.server_close()
            self.server = None


class Visit:
    """One visit of the page in the test's tab: open it, click its prompt, press keys, read the game's state."""

    def __init__(self, dt, url, line="open", picture=None):
        self.dt = dt
        self.url = url
        self.picture = picture    # where to save the whole page once, half loaded
        dt.call("Network.emulateNetworkConditions", **LINES[line])
        self.opened = time.monotonic()
        dt.call("Page.navigate", url=url)
        self.bars = []            # the loader's bar (per cent of the game) as seen before the prompt
        wait_for("the prompt", self.prompt_shown)
        self.prompt_at = time.monotonic() - self.opened
        dt.js("window.keysSeen = 0; ['keydown', 'keyup'].forEach(function (t) {"
              " window.addEventListener(t, function () { window.keysSeen++; }, true); })")
        self.keys_sent = 0

    def prompt_shown(self):
        seen = self.dt.js("(function (s, b) { return location.href == %s && s && b && window.broteText ?"
                          " [s.textContent, parseFloat(b.style.width) || 0, broteText('page_prompt'),"
                          " broteText('page_failed')] : null; })"
                          "(document.getElementById('start'), document.getElementById('load-bar'))" % json.dumps(self.url))
        if not seen:
            return False         # the page before, or this one not yet there
        text, bar, prompt, failed = seen
        if failed in text:
            raise RuntimeError("the page could not load: " + text)
        if text == prompt:
            return True          # the bar has gone on to the music
        self.bars.append(bar)
        if self.picture and 30 < bar < 70:
            save_page(self.dt, self.picture)
            self.picture = None
        return False

    def state(self):
        return self.dt.js("Module.broteState") or {}

    def canvas_box(self):
        return self.dt.js("(function(r){return [r.left, r.top, r.width, r.height]})(canvas.getBoundingClientRect())")

    def start(self):
        """Click the prompt and wait for the menu; returns the seconds from opening the page to the menu."""
        box = self.canvas_box()
        for kind in ("mousePressed", "mouseReleased"):
            self.dt.call("Input.dispatchMouseEvent", type=kind, x=box[0] + 160, y=box[1] + 120, button="left",
                         clickCount=1)
        wait_for("the menu", lambda: self.state().get("idle", 0) > 0)
        return time.monotonic() - self.opened

    def press(self, button):
        for kind in ("rawKeyDown", "keyUp"):
            self.dt.call("Input.dispatchKeyEvent", type=kind, **KEYS[button])
            self.keys_sent += 1
            wait_for("the page to get the key", lambda: self.dt.js("window.keysSeen") >= self.keys_sent)

    def play_to_level_1(self):
        """From the menu through the briefing into level 1, held at HELD_PASS."""
        # A screen gives the page a turn only once it has taken the keys that reached the page and waits.
        self.press("START")
        idle = self.state()["idle"]
        wait_for("the briefing", lambda: self.state().get("idle", 0) > idle)
        self.dt.js("Module.broteHoldAt = %d" % HELD_PASS)
        self.press("Y")
        wait_for("level 1 to hold at pass %d" % HELD_PASS,
                 lambda: self.state().get("held") and self.state().get("frames") == HELD_PASS)
        assert self.state()["level"] == 1, "the game is at level %r, not 1" % self.state()["level"]

    def music(self):
        """What SDL's mixer plays: none, a piece still waiting for its file, or a piece that sounds."""
        return self.dt.js("(function (a) { return !a ? 'none' : a.webAudioNode ? 'playing' :"
                          " a.resource.webAudio.decodedBuffer ? 'decoded' : 'waiting'; })"
                          "(typeof SDL == 'undefined' ? null : SDL.music.audio)")


def save_page(dt, path):
    """The whole page as the browser shows it, as PNG."""
    with open(path, "wb") as f:
        f.write(base64.b64decode(dt.call("Page.captureScreenshot", format="png")["data"]))


def kept(dt):
    """The script of the service worker that controls the page, and the caches its origin keeps."""
    return dt.call("Runtime.evaluate", awaitPromise=True, returnByValue=True, expression=(
        "caches.keys().then(function (k) { var c = navigator.serviceWorker.controller;"
        " return {control: c ? c.scriptURL : null, caches: k}; })"))["result"]["value"]


def compare_menu(visit, work, Image, name):
    """The menu the visit shows, against the desktop's."""
    box = visit.canvas_box()
    shot = visit.dt.call("Page.captureScreenshot", format="png",
                         clip={"x": box[0], "y": box[1], "width": 320, "height": 240, "scale": 1})
    web = Image.open(io.BytesIO(base64.b64decode(shot["data"]))).convert("RGB")
    web.save(os.path.join(work, "browser", name + ".png"))
    bad = differences(web, Image.open(os.path.join(work, "desktop", "menu.png")).convert("RGB"))
    if bad:
        raise RuntimeError("%s: %d pixels differ from the desktop's menu, the first at %r" % (name, len(bad), bad[0]))


def page_version(folder):
    with open(os.path.join(folder, "sw.js")) as f:
        return f.read().split("var VERSION = '")[1].split("'")[0]


# The hosts a first visit on a mobile line is timed from.
HOSTS = [
    ("a plain static server", False),
    ("a host serving the packed copies", True),
]


def slow_line_first_visit(dt, site, work, Image, host):
    """A first visit on a mobile line: the menu comes before the music and the bar counts real bytes.
    Prints the time from opening the page to the menu."""
    visit = Visit(dt, site.url, "mobile", os.path.join(work, "browser", "loading.png"))
    at_prompt = site.files_sent()
    assert not kept(dt)["control"], "the first visit was served by a service worker"
    save_page(dt, os.path.join(work, "browser", "prompt_slow_line.png"))
    to_menu = visit.start()
    compare_menu(visit, work, Image, "menu_slow_line")
    log("mobile line (1.6 Mbit/s, 150 ms), %s: prompt %.2f s, menu %.2f s after opening the page; asked for"
        " by the prompt: %s" % (host, visit.prompt_at, to_menu, at_prompt))
    later = ("/images/", "/sounds/", "/musica/")
    needed = sum(n for path, _, n in site.sent if not path.startswith(later) and path != "/sw.js")
    log("%s: the page and the game, what the menu needs, %d KB as sent (the pictures, sounds and music"
        " come after it)" % (host, needed // 1024))
    between = [b for b in visit.bars if 0 < b < 100]
    assert between, "the bar never showed a part arrived: %r" % visit.bars
    assert visit.bars == sorted(visit.bars), "the bar went back: %r" % visit.bars
    log("the bar showed %d steps between empty and full" % len(set(between)))
    wait_for("the page to be kept for offline visits", lambda: kept(dt)["control"])


# Music whose file arrives after level 1 asked for it: the keys pressed before it arrives, and whether the
# piece asked for then sounds once it has arrived.
LATE_MUSIC = [
    ("level 1 plays on", [], True),
    ("quit to the game-over screen first", ["START"], False),
]


def late_music(dt, page_dir):
    """Each case on a fresh origin whose server holds the music until level 1 has started and the keys are
    pressed; the piece level 1 asked for is kept to see whether it sounds after its file arrives."""
    for name, keys, sounds in LATE_MUSIC:
        site = Site(dt, page_dir)
        try:
            site.hold("/musica/")
            visit = Visit(dt, site.url)
            visit.start()
            visit.play_to_level_1()
            assert visit.music() == "waiting", "%s: level 1's music is %r before its file" % (name, visit.music())
            dt.js("window.lateMusic = SDL.music.audio")
            for key in keys:
                visit.press(key)
            idle = visit.state()["idle"]
            dt.js("Module.broteHoldAt = Infinity")
            if keys:
                wait_for("a screen to wait", lambda: visit.state().get("idle", 0) > idle)
            site.release("/musica/")
            # The pieces that wait are started in the same turn of the page that hands them the decoded file.
            wait_for("the music file to arrive and be decoded",
                     lambda: dt.js("!!lateMusic.resource.webAudio.decodedBuffer"))
            playing = dt.js("!!lateMusic.webAudioNode")
            assert playing == sounds, "%s: the piece %s once its file arrived" % (
                name, "sounds" if playing else "stays silent")
            log("music arriving late, %s: %s" % (name, "it starts" if sounds else "it stays silent"))
        finally:
            site.stop()


def installable(dt, site, work, Image):
    """Chromium finds nothing that keeps the page from being installed."""
    errors = dt.call("Page.getInstallabilityErrors")["installabilityErrors"]
    manifest = dt.call("Page.getAppManifest")
    log("installability errors: %s; manifest errors: %s" % (errors or "none", manifest.get("errors") or "none"))
    assert not errors and not manifest.get("errors"), (errors, manifest.get("errors"))


def offline_second_visit(dt, site, work, Image):
    """With the server gone the page comes from the worker's cache and plays to level 1, with its music."""
    site.stop()
    visit = Visit(dt, site.url)
    visit.start()
    compare_menu(visit, work, Image, "menu_offline")
    visit.play_to_level_1()
    wait_for("level 1's music offline", lambda: visit.music() == "playing")
    log("offline: the page played to level 1 with its music from the service worker's cache")
    dt.js("Module.broteHoldAt = Infinity")


def new_build_replaces(dt, site, work, Image, src, folder):
    """A new build (a changed page, its version written by the build's own step) replaces the kept files at
    the next visit and the old version's cache goes; the visit after that, offline, shows the new page."""
    old = page_version(folder)
    Visit(dt, site.url)
    wait_for("the page to be kept", lambda: kept(dt)["caches"] == [old] and kept(dt)["control"])
    seeded = seed_kept_scores(dt)
    page = os.path.join(folder, "index.html")
    with open(page) as f:
        html = f.read()
    marker = "<!-- new build %d -->" % os.getpid()
    with open(page, "w") as f:
        f.write(html.replace("</body>", marker + "\n</body>"))
    subprocess.check_call(["cmake", "-DWEB_DIR=" + folder, "-P", os.path.join(src, "cmake/web_finish.cmake")])
    new = page_version(folder)
    assert new != old, "the changed page kept its version %s" % old
    Visit(dt, site.url)
    wait_for("the new version to replace the old", lambda: kept(dt)["caches"] == [new])
    site.stop()
    Visit(dt, site.url)
    assert marker in dt.js("document.documentElement.outerHTML"), "the offline visit shows the old page"
    log("a new build (%s -> %s) replaced the kept files; the old cache is gone" % (old, new))
    check_kept_scores(dt, site.url, seeded)


def run_loading(dt, src, page_dir, work, Image):
    """The loading cases, each on an origin of its own that starts with nothing kept. The first visit's
    origin goes on to its second visit offline."""
    dt.call("Network.enable")
    late_music(dt, page_dir)
    sites = []
    try:
        for host, packed in HOSTS:
            sites.append(Site(dt, page_dir, packed))
            slow_line_first_visit(dt, sites[-1], work, Image, host)
            # A host that packs sends the program packed; from a plain one the page fetches its gzip copy.
            sent = [(path, coding) for path, coding, _ in sites[-1].sent if path.startswith("/brote.wasm")]
            assert sent and sent[0] == (("/brote.wasm", "br") if packed else ("/brote.wasm.gz", "identity")), (host, sent)
        # The last host's origin goes on to be installed and visited offline.
        for case in (installable, offline_second_visit):
            case(dt, sites[-1], work, Image)
    finally:
        for site in sites:
            site.stop()
    folder = os.path.join(work, "new-build")
    shutil.copytree(page_dir, folder)
    second = Site(dt, folder)
    try:
        new_build_replaces(dt, second, work, Image, src, folder)
    finally:
        second.stop()
    dt.call("Network.emulateNetworkConditions", **LINES["open"])


# ---- other devices: touch screens, gamepads, the page's life, the remembered sound

# A script that pauses play from outside the game at pass 20 ("20:pause": the page hidden, a gamepad
# unplugged), comes back ("back:") to the pause screen still shown, and goes on with SELECT; the desktop
# plays it with SELECT pressed at that pass.
PAUSE_STEPS = [
    "shot:menu", "press:START", "shot:briefing", "press:Y",
    "5:down:RIGHT", "20:up:RIGHT", "20:pause:", "shot:pause", "back:", "shot:pause", "press:SELECT",
    "30:shot:pass30", "30:down:START", "30:up:START", "shot:game_over",
]

# Screen shapes: phones held sideways from the smallest 16:9 one (568 x 320) up, one with a notch and
# rounded corners (the safe area's insets), phones held upright down to 280 px wide, a tablet and a desktop
# without touch. Each plays by its own hand (touch, or the desktop's keys) through the briefing into level 1,
# two of them through the whole script; from pass 40 on, once no finger is down, the picture and the
# controls are measured.
SHAPES = [
    {"width": 568, "height": 320, "hand": "touch"},
    {"width": 640, "height": 360, "hand": "touch"},
    {"width": 667, "height": 375, "hand": "touch"},
    {"width": 740, "height": 360, "hand": "touch"},
    {"width": 844, "height": 390, "hand": "touch", "whole": True},
    {"width": 844, "height": 390, "hand": "touch", "insets": {"left": 47, "right": 47, "top": 0, "bottom": 21}},
    {"width": 280, "height": 653, "hand": "touch"},
    {"width": 390, "height": 844, "hand": "touch", "whole": True},
    {"width": 1024, "height": 768, "hand": "touch", "kind": "tablet"},
    {"width": 1280, "height": 720, "hand": "keys", "kind": "desktop"},
]
FIRST_STEPS = STEPS[:STEPS.index("40:shot:pass40") + 2]   # through the briefing to pass 40 of level 1
HEIGHT_GOAL = 0.95     # of a phone's height held sideways, the picture's at least
TARGET_MIN = 44        # CSS px, a touch target's width and height at least

# The script's buttons as the page's controls name them (data-button).
CONTROL_NAMES = {"START": "start", "SELECT": "select", "Y": "y", "B": "run",
                 "UP": "up", "DOWN": "down", "LEFT": "left", "RIGHT": "right"}
DIRECTIONS = {"up": (0, -1), "down": (0, 1), "left": (-1, 0), "right": (1, 0)}
CONTROLS_NEEDED = ["stick", "y", "run", "start", "select"]

# The Gamepad API's standard mapping: how the test's pad holds each of the script's buttons (a button, or
# the left stick's axis pushed one way), the d-pad and the stick both used.
PAD_INPUTS = {"START": ("button", 9), "SELECT": ("button", 8), "Y": ("button", 0), "B": ("button", 1),
              "UP": ("button", 12), "DOWN": ("button", 13), "LEFT": ("axis", 0, -1), "RIGHT": ("axis", 0, 1)}
PAD_STUB = """
window.testPads = [null, null, null, null];
window.testPad = {id: 'Test pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard', timestamp: 1,
  axes: [0, 0, 0, 0], buttons: Array.from({length: 17}, function () { return {pressed: false, touched: false, value: 0}; })};
navigator.getGamepads = function () { return window.testPads; };
"""

# The page's life: ways of leaving a page during play, each done and undone by a script of its own.
HIDE_PAGE = ("Object.defineProperty(document, 'visibilityState', {configurable: true, get: function () { return 'hidden'; }});"
             "Object.defineProperty(document, 'hidden', {configurable: true, get: function () { return true; }});"
             "document.dispatchEvent(new Event('visibilitychange'))")
SHOW_PAGE = ("delete document.visibilityState; delete document.hidden;"
             "document.dispatchEvent(new Event('visibilitychange'))")
# A hidden page still runs (the pause screen shows while it is hidden); a frozen one runs nothing until
# it is back.
PAGE_LIFE = [
    {"name": "tab hidden", "leave": ("js", HIDE_PAGE), "back": ("js", SHOW_PAGE), "runs_away": True},
    {"name": "page frozen", "leave": ("lifecycle", "frozen"), "back": ("lifecycle", "active"), "runs_away": False},
]

# The remembered sound: page buttons clicked on one visit, and what the next visit starts with.
SOUND_CASES = [
    {"clicks": ["volume-down", "volume-down", "volume-down"], "level": 7, "muted": False, "gain": 0.7},
    {"clicks": ["mute"], "level": 7, "muted": True, "gain": 0.0},
    {"clicks": ["volume-up"], "level": 8, "muted": False, "gain": 0.8},
]


def desktop_steps(steps):
    """The script as brote-shots plays it: a pause from outside the game is SELECT pressed at that pass; the
    coming back, and the picture taken again after it, are the browser's own."""
    out = []
    for step in steps:
        parts = step.split(":")
        if len(parts) == 3 and parts[1] == "pause":
            out += ["%s:down:SELECT" % parts[0], "%s:up:SELECT" % parts[0]]
        elif parts[0] != "back" and (not out or step != out[-1]):
            out.append(step)
    return out


def rect(dt, selector):
    return dt.js("(function(e){var r=e.getBoundingClientRect();return [r.left,r.top,r.width,r.height]})"
                 "(document.querySelector(%s))" % json.dumps(selector))


def overlap(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


class Keys:
    """The desktop's keyboard, as the first case presses it."""

    def __init__(self, dt):
        self.dt = dt
        self.sent = 0
        dt.js("window.keysSeen = 0; ['keydown', 'keyup'].forEach(function (t) {"
              " window.addEventListener(t, function () { window.keysSeen++; }, true); })")

    def set(self, button, down):
        self.dt.call("Input.dispatchKeyEvent", type="rawKeyDown" if down else "keyUp", **KEYS[button])
        self.sent += 1
        wait_for("the page to get the key", lambda: self.dt.js("window.keysSeen") >= self.sent)

    def flush(self):
        pass


class Touch:
    """A finger for each control: the stick's finger slides to the held directions, lifting when none is
    held; the buttons' fingers touch and lift. Each change waits until the page holds what it should."""
    STICK_FINGER = 1

    def __init__(self, dt):
        self.dt = dt
        self.points = {}
        self.held = set()
        self.directions = set()      # the directions the script holds
        self.steered = set()         # the directions the stick's finger holds, as last moved
        self.next_finger = 2
        self.fingers = {}

    def centre(self, name):
        r = rect(self.dt, '[data-button="%s"]' % name)
        return r[0] + r[2] / 2, r[1] + r[3] / 2, r[2] / 2

    def dispatch(self, kind, points):
        pts = [{"x": x, "y": y, "id": i, "radiusX": 12, "radiusY": 12, "force": 1} for i, (x, y) in sorted(points.items())]
        self.dt.call("Input.dispatchTouchEvent", type=kind, touchPoints=pts)

    def touch(self, finger, where):
        new = finger not in self.points
        self.points[finger] = where
        self.dispatch("touchStart" if new else "touchMove", self.points)

    def lift(self, finger):
        # A touch's end names the fingers lifted; the others stay down.
        self.dispatch("touchEnd", {finger: self.points.pop(finger)})

    def settle(self):
        want = sorted(self.held | self.steered)
        wait_for("the page to hold %r" % want, lambda: self.dt.js("broteControls.held()") == want)

    def set(self, button, down):
        name = CONTROL_NAMES[button]
        if name in DIRECTIONS:
            (self.directions.add if down else self.directions.discard)(name)
            return   # the stick moves once the pass's steps are all known (flush): a slide, not a lift
        if down:
            self.fingers[name] = self.next_finger
            self.next_finger += 1
            x, y, _ = self.centre(name)
            self.touch(self.fingers[name], (x, y))
            self.held.add(name)
        else:
            self.lift(self.fingers.pop(name))
            self.held.discard(name)
        self.settle()

    def flush(self):
        if not self.directions:
            if self.STICK_FINGER in self.points:
                self.lift(self.STICK_FINGER)
        else:
            x, y, r = self.centre("stick")
            dx = sum(DIRECTIONS[d][0] for d in self.directions)
            dy = sum(DIRECTIONS[d][1] for d in self.directions)
            self.touch(self.STICK_FINGER, (x + dx * r * 0.8, y + dy * r * 0.8))
        self.steered = set(self.directions)
        self.settle()


class Pad:
    """The stubbed gamepad: a button or the stick set, then the page's next frames read it. Unplugged, it is
    plugged in again by the next button."""

    def __init__(self, dt):
        self.dt = dt
        self.held = set()
        self.plugged = False

    def plug(self, on):
        self.dt.js("window.testPads[0] = %s; window.testPad.timestamp++" % ("window.testPad" if on else "null"))
        self.plugged = on

    def set(self, button, down):
        if not self.plugged:
            self.plug(True)
        kind = PAD_INPUTS[button]
        if kind[0] == "button":
            self.dt.js("(function(b){b.pressed=%s;b.value=%d})(window.testPad.buttons[%d]); window.testPad.timestamp++"
                       % ("true" if down else "false", 1 if down else 0, kind[1]))
        else:
            self.dt.js("window.testPad.axes[%d] = %d; window.testPad.timestamp++" % (kind[1], kind[2] if down else 0))
        (self.held.add if down else self.held.discard)(CONTROL_NAMES[button])
        want = sorted(self.held)
        wait_for("the page to hold %r" % want, lambda: self.dt.js("broteControls.held()") == want)

    def flush(self):
        pass


def start_page(dt, url, width, height, mobile, touch, scripts=()):
    """Open the page in a window of this size, with touch or not, after the given scripts, and wait for it."""
    dt.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=1, mobile=mobile)
    dt.call("Emulation.setTouchEmulationEnabled", enabled=touch, maxTouchPoints=5 if touch else 1)
    added = [dt.call("Page.addScriptToEvaluateOnNewDocument", source=s)["identifier"] for s in scripts]
    dt.call("Page.navigate", url=url)
    wait_for("the page to load", lambda: dt.js(
        "(function(e){return !!e && e.textContent === broteHandText('page_prompt') && !!window.broteControls})"
        "(document.getElementById('start'))"))
    for ident in added:
        dt.call("Page.removeScriptToEvaluateOnNewDocument", identifier=ident)


def click_to_start(dt, touch):
    """A tap or a click on the page's prompt starts the game."""
    x, y = dt.js("[innerWidth / 2, innerHeight / 2]")
    if touch:
        dt.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y, "id": 0}])
        dt.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
    else:
        for kind in ("mousePressed", "mouseReleased"):
            dt.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)
    wait_for("the game to start", lambda: dt.js("document.getElementById('start').style.display") == "none")


def canvas_picture(dt, Image):
    """The canvas's own 320 x 240 pixels, however large the page shows them."""
    data = dt.js("canvas.toDataURL('image/png')")
    return Image.open(io.BytesIO(base64.b64decode(data.split(",", 1)[1]))).convert("RGB")


def play_steps(dt, steps, player, shots_dir, out_dir, Image, at_pass=None, on_pause=None, on_back=None):
    """Play a script with a player (keys, touch or a pad) and compare the canvas with the desktop's pictures.
    at_pass(n) runs while the game holds at a pass of the script; on_pause(n) and on_back() do the "pause"
    and "back" steps."""
    def state():
        return dt.js("Module.broteState") or {}

    def compare(name):
        web = canvas_picture(dt, Image)
        web.save(os.path.join(out_dir, name + ".png"))
        bad = differences(web, Image.open(os.path.join(shots_dir, name + ".png")).convert("RGB"))
        if bad:
            raise RuntimeError("%s: %d pixels differ from the desktop's, the first at %r (see %s)"
                               % (name, len(bad), bad[0], os.path.join(out_dir, name + ".png")))
        log("  %s: matches the desktop" % name)

    holds = sorted({int(s.split(":")[0]) for s in steps if s[0].isdigit()})
    dt.js("Module.broteHoldAt = %d" % holds[0])
    idle_before = 0
    for i, step in enumerate(steps):
        parts = step.split(":")
        if len(parts) == 2:
            what, arg = parts
            if what == "shot":
                wait_for("a screen to wait for a button", lambda: state().get("idle", 0) > idle_before)
                compare(arg)
            elif what == "back":
                on_back()
            else:
                player.set(arg, True)
                player.flush()
                player.set(arg, False)
                player.flush()
                idle_before = state()["idle"]
            continue
        n, what, arg = int(parts[0]), parts[1], parts[2]
        wait_for("the game to hold at pass %d" % n, lambda: state().get("held") and state()["frames"] == n)
        if what == "shot":
            compare(arg)
        elif what == "pause":
            on_pause(n)
        else:
            player.set(arg, what == "down")
        if all(not s.startswith("%d:" % n) for s in steps[i + 1:]):
            player.flush()
            if at_pass:
                at_pass(n)
            later = [h for h in holds if h > n]
            idle_before = state()["idle"]
            dt.js("Module.broteHoldAt = %s" % (later[0] if later else "Infinity"))


def shape_name(shape):
    return "%dx%d%s" % (shape["width"], shape["height"], "-notch" if shape.get("insets") else "")


def boxes_of(dt, selector):
    """[name, left, top, width, height] of every element the selector finds that is shown."""
    return dt.js("Array.from(document.querySelectorAll(%s)).filter(function (e) {"
                 " return e.getClientRects().length > 0 && getComputedStyle(e).visibility != 'hidden' &&"
                 " parseFloat(getComputedStyle(e).opacity) > 0; }).map(function (e) {"
                 " var r = e.getBoundingClientRect(); return [e.getAttribute('data-button') || e.id,"
                 " r.left, r.top, r.width, r.height]; })" % json.dumps(selector))


def check_places(name, boxes, w, h, insets, others=()):
    """Every box on the screen inside the safe area, a fingertip wide and high, none over another (nor over
    the others given). Returns the smallest side seen."""
    inside = [b[0] for b in boxes if b[1] < insets["left"] - 0.5 or b[2] < insets["top"] - 0.5
              or b[1] + b[3] > w - insets["right"] + 0.5 or b[2] + b[4] > h - insets["bottom"] + 0.5]
    assert not inside, "%s: %r not inside the screen's safe area" % (name, inside)
    small = [(b[0], b[3], b[4]) for b in boxes if b[3] < TARGET_MIN or b[4] < TARGET_MIN]
    assert not small, "%s: touch targets under %d px: %r" % (name, TARGET_MIN, small)
    pairs = [(a[0], b[0]) for i, a in enumerate(boxes) for b in list(boxes[i + 1:]) + list(others)
             if overlap(a[1:], b[1:])]
    assert not pairs, "%s: controls over each other: %r" % (name, pairs)
    return min([min(b[3], b[4]) for b in boxes] or [0])


def run_shape(dt, url, work, Image, shape):
    """A screen shape: the prompt for its hand, the picture's share, the controls' places and sizes, the
    page's menu, and play by its hand through the briefing into level 1 (the whole script for some)."""
    name, w, h = shape_name(shape), shape["width"], shape["height"]
    kind = shape.get("kind", "phone")
    touch = shape["hand"] == "touch"
    insets = shape.get("insets") or {"left": 0, "right": 0, "top": 0, "bottom": 0}
    log("%s %s, by %s:" % (kind, name, shape["hand"]))
    if shape.get("insets"):
        dt.call("Emulation.setSafeAreaInsetsOverride", insets=insets)
    try:
        start_page(dt, url, w, h, mobile=kind != "desktop", touch=touch)
        prompt = dt.js("[document.getElementById('start').textContent, BROTE_TEXTS[broteLanguage]]")
        want = prompt[1]["page_prompt_touch" if touch else "page_prompt"]
        assert prompt[0] == want, "%s: the prompt says %r, not %r" % (name, prompt[0], want)
        if touch:
            controls = dt.js("Array.from(document.querySelectorAll('[data-button]')).map(function (e) {"
                             " return [e.getAttribute('data-button'), e.getAttribute('aria-label') || '']; })")
            missing = [c for c in CONTROLS_NEEDED if not any(n == c and label for n, label in controls)]
            assert not missing, "%s: no labelled control for %r" % (name, missing)
        click_to_start(dt, touch=touch)
        if shape.get("whole") and touch:
            hide_and_show(dt, name)
        out = os.path.join(work, "shape-" + name)
        os.makedirs(out)
        figures = {}
        player = Touch(dt) if touch else Keys(dt)
        measure = functools.partial(measure_shape, dt, shape, work, figures, player)
        play_steps(dt, STEPS if shape.get("whole") else FIRST_STEPS, player, os.path.join(work, "desktop"), out, Image,
                   at_pass=measure)
        if shape.get("whole"):
            wait_for("the page to see the game end", lambda: dt.js(
                "document.getElementById('start').textContent === broteHandText('page_again')"))
            again = dt.js("[document.getElementById('start').textContent, BROTE_TEXTS[broteLanguage]]")
            assert again[0] == again[1]["page_again_touch" if touch else "page_again"], (name, again[0])
        assert "picture" in figures, "%s: the picture was never measured" % name
        return figures
    finally:
        if shape.get("insets"):
            dt.call("Emulation.setSafeAreaInsetsOverride", insets={})


def hide_and_show(dt, name):
    """A key (one the game has no use for, asked of its key table) hides the touch controls and the picture
    takes the whole screen; the next touch brings them back."""
    for kind in ("rawKeyDown", "keyUp"):
        dt.call("Input.dispatchKeyEvent", type=kind, key=UNUSED_KEY, code="Key" + UNUSED_KEY.upper(),
                windowsVirtualKeyCode=ord(UNUSED_KEY.upper()))
    wait_for("a key to hide the controls", lambda: dt.js("!broteControls.shown() && "
             "document.querySelector('[data-button=stick]').getClientRects().length == 0"))
    whole = rect(dt, "#canvas")
    centre = {"x": whole[0] + whole[2] / 2, "y": whole[1] + whole[3] / 2, "id": 0}
    dt.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[centre])
    dt.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[centre])
    wait_for("a touch to show the controls", lambda: dt.js("broteControls.shown()"))
    log("  a key hides the controls (the picture %d x %d), a touch shows them (%d x %d)"
        % (whole[2], whole[3], rect(dt, "#canvas")[2], rect(dt, "#canvas")[3]))


def tap(dt, x, y):
    dt.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y, "id": 9}])
    dt.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])


def measure_shape(dt, shape, work, figures, player, n):
    """Once, at the first pass from 40 on where no finger is down: the picture's share of the screen, sharp pixels, the controls inside the safe area, apart,
    a fingertip large and clear of the display's numbers; on a touch screen the page's menu opened, used and
    closed; on a desktop no touch controls and the bar beside the picture."""
    if n < 40 or "picture" in figures or getattr(player, "points", None):
        return
    name, w, h = shape_name(shape), shape["width"], shape["height"]
    kind = shape.get("kind", "phone")
    insets = shape.get("insets") or {"left": 0, "right": 0, "top": 0, "bottom": 0}
    pic = rect(dt, "#canvas")
    figures["picture"] = pic
    rendering = dt.js("getComputedStyle(canvas).imageRendering")
    assert rendering in ("pixelated", "crisp-edges"), "%s: the picture's pixels are smoothed (%s)" % (name, rendering)
    assert pic[0] >= insets["left"] - 0.5 and pic[1] >= insets["top"] - 0.5 and pic[0] + pic[2] <= w - insets["right"] + 0.5 \
        and pic[1] + pic[3] <= h + 0.5, "%s: the picture %r is cut by the screen's edge" % (name, pic)
    factor = pic[2] / 320.0
    landscape = w > h
    if kind == "phone" and landscape:
        usable = h - insets["top"]      # a home indicator's strip at the bottom may lie over the picture
        assert pic[3] >= HEIGHT_GOAL * usable, "%s: the picture is %d of %d px high" % (name, pic[3], usable)
        whole = usable // 240
        if whole * 240 >= HEIGHT_GOAL * usable:
            assert pic[3] == whole * 240, "%s: the whole factor %d fits, the picture is %r" % (name, whole, pic)
    elif kind == "phone":
        usable = w - insets["left"] - insets["right"]
        assert pic[2] >= usable - 1, "%s: the picture is %d of %d px wide" % (name, pic[2], usable)
    else:
        assert pic[2] % 320 == 0 and pic[3] == pic[2] * 3 / 4, "%s: the picture %r is no whole factor" % (name, pic)
        if kind == "desktop":
            assert factor == min(w // 320, h // 240), "%s: the picture %r is not the largest whole factor" % (name, pic)
    boxes = boxes_of(dt, "[data-button], #pagemenu")
    figures["smallest"] = None
    if shape["hand"] == "touch":
        figures["smallest"] = check_places(name, boxes, w, h, insets)
        # Over the picture only its semi-transparent edges, between the display's rows of numbers.
        top, bottom = dt.js("broteControls.displayRows")
        over = []
        for b in boxes:
            if not overlap(b[1:], pic):
                continue
            over.append(b[0])
            y0 = (max(b[2], pic[1]) - pic[1]) * 240.0 / pic[3]
            y1 = (min(b[2] + b[4], pic[1] + pic[3]) - pic[1]) * 240.0 / pic[3]
            assert y0 >= top and y1 <= bottom, "%s: %s lies over the display's numbers (rows %.0f-%.0f)" % (name, b[0], y0, y1)
            alpha = dt.js("getComputedStyle(document.querySelector(%s)).backgroundColor"
                          % json.dumps('[data-button="%s"]' % b[0] if b[0] != "pagemenu" else "#pagemenu"))
            assert alpha.startswith("rgba"), "%s: %s hides the picture under it (%s)" % (name, b[0], alpha)
        figures["over"] = over
        if not landscape:
            low = pic[1] + pic[3]
            above = [b[0] for b in boxes if b[2] < low]
            assert not above, "%s: %r not below the picture" % (name, above)
            for thumb in ("stick", "y"):
                b = [x for x in boxes if x[0] == thumb][0]
                assert b[2] + b[4] / 2 >= low + (h - low) / 2, "%s: %s sits in the upper half of the space below" % (name, thumb)
        # The page's menu: its buttons open over the picture, apart from the controls, and work.
        m = rect(dt, "#pagemenu")
        tap(dt, m[0] + m[2] / 2, m[1] + m[3] / 2)
        wait_for("the page's menu to open", lambda: dt.js("document.body.classList.contains('bar-open')"))
        bar = boxes_of(dt, "#pagebar button")
        assert len(bar) == 5, "%s: the open menu shows %r" % (name, bar)
        check_places(name + " (the menu open)", bar, w, h, insets, others=boxes)
        muted = dt.js("broteControls.sound().muted")
        r = rect(dt, "#mute")
        for _ in range(2):
            tap(dt, r[0] + r[2] / 2, r[1] + r[3] / 2)
            muted = not muted
            wait_for("the menu's mute to work", lambda: dt.js("broteControls.sound().muted") == muted)
        tap(dt, pic[0] + pic[2] / 2, pic[1] + pic[3] * 0.85)
        wait_for("a touch elsewhere to close the menu", lambda: not dt.js("document.body.classList.contains('bar-open')"))
    else:
        assert not boxes, "%s: touch controls shown on a desktop without touch: %r" % (name, boxes)
        dt.call("Input.dispatchMouseEvent", type="mouseMoved", x=w - 10, y=10)
        wait_for("the desktop's bar to show", lambda: dt.js("getComputedStyle(document.getElementById('pagebar')).opacity") == "1")
        bar = boxes_of(dt, "#pagebar button")
        assert len(bar) == 5 and not [b for b in bar if overlap(b[1:], pic)], "%s: the bar %r over the picture %r" % (name, bar, pic)
        check_places_desktop = [b[0] for b in bar if b[1] < 0 or b[2] < 0 or b[1] + b[3] > w or b[2] + b[4] > h]
        assert not check_places_desktop, "%s: %r off the screen" % (name, check_places_desktop)
        figures["over"] = []
    log("  picture %d x %d at (%d, %d), %s: %.1f %% of the height, %.1f %% of the width, %.1f %% of the area;"
        " controls over its edges: %s; smallest target %s px"
        % (pic[2], pic[3], pic[0], pic[1], "factor %d" % factor if factor == int(factor) else "scale %.3f" % factor,
           100.0 * pic[3] / h, 100.0 * pic[2] / w, 100.0 * pic[2] * pic[3] / (w * h), ", ".join(figures["over"]) or "none",
           figures["smallest"] if figures["smallest"] is not None else "-"))
    path = os.path.join(work, "shape-%s.png" % name)
    save_page(dt, path)
    log("  saved %s" % path)


def run_pad(dt, url, work, Image, steps, shots, plugged_at_load):
    """A standard gamepad, plugged in after the click or before it; unplugging it in play pauses."""
    log("gamepad plugged in %s the click:" % ("before" if plugged_at_load else "after"))
    start_page(dt, url, 400, 300, mobile=False, touch=False, scripts=[PAD_STUB])
    pad = Pad(dt)
    if plugged_at_load:
        pad.plug(True)
    click_to_start(dt, touch=False)
    if not plugged_at_load:
        wait_for("the menu", lambda: (dt.js("Module.broteState") or {}).get("idle", 0) > 0)
        pad.plug(True)

    def unplug(n):
        pad.plug(False)
        pad.held.clear()
        wait_for("the page to let go of the pad's buttons", lambda: dt.js("broteControls.held()") == [])
        log("  unplugged at pass %d" % n)

    out = os.path.join(work, "pad-" + ("before" if plugged_at_load else "after"))
    os.makedirs(out)
    play_steps(dt, steps, pad, shots, out, Image, on_pause=unplug, on_back=lambda: None)


def run_page_life(dt, url, work, Image, life):
    """Leaving the page in play opens the pause screen and stops the sound; back, the pause screen stays."""
    log("page life, %s:" % life["name"])
    start_page(dt, url, 400, 300, mobile=False, touch=False)
    click_to_start(dt, touch=False)
    keys = Keys(dt)

    def do(how):
        if how[0] == "js":
            dt.js(how[1])
        else:
            dt.call("Page.setWebLifecycleState", state=how[1])
            if how[1] == "active":
                # Chromium leaves a page that was frozen hidden; the focus it is given shows it again.
                dt.call("Emulation.setFocusEmulationEnabled", enabled=True)

    def away(n):
        before = dt.js("broteControls.sound().state")
        do(life["leave"])
        if life["runs_away"]:
            wait_for("the sound to stop", lambda: dt.js("broteControls.sound().state") == "suspended")
            log("  left at pass %d: the audio %s -> suspended" % (n, before))
        else:
            do(life["back"])

    def back():
        if life["runs_away"]:
            assert dt.js("broteControls.sound().state") == "suspended", "the sound came back while the page was away"
            do(life["back"])
        wait_for("the page to show", lambda: dt.js("document.visibilityState") == "visible")
        wait_for("the sound to come back", lambda: dt.js("broteControls.sound().state") == "running")
        log("  back: the audio running, the pause screen still shown")

    out = os.path.join(work, "life-" + life["name"].replace(" ", "-"))
    os.makedirs(out)
    play_steps(dt, PAUSE_STEPS, keys, os.path.join(work, "desktop-pause"), out, Image, on_pause=away, on_back=back)


def run_sound_memory(dt, url):
    """The page's volume and mute, set on one visit, are the next visit's."""
    log("remembered sound:")
    start_page(dt, url, 400, 300, mobile=False, touch=False)
    dt.js("localStorage.clear()")
    for case in SOUND_CASES:
        start_page(dt, url, 400, 300, mobile=False, touch=False)
        click_to_start(dt, touch=False)
        wait_for("the game's sound", lambda: dt.js("broteControls.sound().gain") is not None)
        for button in case["clicks"]:
            dt.call("Input.dispatchMouseEvent", type="mouseMoved", x=390, y=10)
            wait_for("the page's bar to show", lambda: dt.js("getComputedStyle(document.getElementById('pagebar')).opacity") == "1")
            r = rect(dt, "#" + button)
            for kind in ("mousePressed", "mouseReleased"):
                dt.call("Input.dispatchMouseEvent", type=kind, x=r[0] + r[2] / 2, y=r[1] + r[3] / 2, button="left", clickCount=1)
        start_page(dt, url, 400, 300, mobile=False, touch=False)
        click_to_start(dt, touch=False)
        wait_for("the game's sound", lambda: dt.js("broteControls.sound().gain") is not None)
        got = dt.js("broteControls.sound()")
        want = {"level": case["level"], "muted": case["muted"]}
        assert {"level": got["level"], "muted": got["muted"]} == want and abs(got["gain"] - case["gain"]) < 1e-6, \
            "after %r and a reload: %r, not %r (gain %r)" % (case["clicks"], got, want, case["gain"])
        log("  %s, reloaded: volume %d/10, muted %s, master gain %.2f"
            % (" ".join(case["clicks"]), got["level"], got["muted"], got["gain"]))


# The page's language: the browser's first language (Spanish when it names Spanish, English otherwise),
# unless the player chose one on the page's bar, which is remembered. A remembered value that names none of
# the page's languages (the names every script object has among them) is no choice.
LANGUAGE_CASES = [
    {"navigator": ["es-ES", "en"], "stored": None, "want": "es"},
    {"navigator": ["en-GB", "es"], "stored": None, "want": "en"},
    {"navigator": ["fr-FR"], "stored": None, "want": "en"},
    {"navigator": ["en-US"], "stored": "es", "want": "es"},
    {"navigator": ["es-AR"], "stored": "en", "want": "en"},
    {"navigator": ["es-ES"], "stored": "constructor", "want": "es"},
    {"navigator": ["en-US"], "stored": "__proto__", "want": "en"},
    {"navigator": ["es-MX"], "stored": "toString", "want": "es"},
    {"navigator": ["en-GB"], "stored": "hasOwnProperty", "want": "en"},
    {"navigator": ["es-ES"], "stored": "de", "want": "es"},
]


def run_kept_scores(dt, url):
    """The best scores the page keeps: the stored table reaches the game when it starts (through a reload), a
    damaged one is set aside under its own name with its text, never deleted, and the browser is asked to
    keep the page's storage."""
    log("kept scores:")
    table = "brote-scores 1\nANA 15230 8 yes 1 2026-12-17T08:01:02Z\nBOB 900 3 no 2 2026-12-16T10:00:00Z\n"
    stored = lambda: dt.js("(function () { var o = {}; for (var i = 0; i < localStorage.length; i++) {"
                           " var k = localStorage.key(i); if (k.indexOf('brote.kept.') == 0) o[k] = localStorage.getItem(k); }"
                           " return o; })()")
    in_game = lambda name: dt.js("(function () { try { return Module.FS.readFile('/kept/brote/%s', {encoding: 'utf8'}); }"
                                 " catch (e) { return null; } })()" % name)
    Visit(dt, url)
    dt.js("Object.keys(localStorage).forEach(function (k) { if (k.indexOf('brote.kept.') == 0)"
          " localStorage.removeItem(k); }); localStorage.setItem('brote.kept.scores', %s)" % json.dumps(table))
    Visit(dt, url).start()
    assert in_game("scores") == table, "the game did not find the stored table: %r" % in_game("scores")
    assert stored() == {"brote.kept.scores": table}, "the stored table changed: %r" % stored()
    wait_for("the browser's answer to the page's wish to keep its storage",
             lambda: dt.js("typeof Module.brotePersisted") == "boolean")
    log("  the stored table reached the game after a reload; persist() answered %s" % dt.js("Module.brotePersisted"))

    damaged = "brote-scores 1\nANA 15230 8 ye"
    dt.js("localStorage.setItem('brote.kept.scores', %s)" % json.dumps(damaged))
    Visit(dt, url).start()
    kept_now = stored()
    aside = [k for k in kept_now if k.startswith("brote.kept.scores.damaged-")]
    assert "brote.kept.scores" not in kept_now and len(aside) == 1, "not set aside: %r" % kept_now
    assert kept_now[aside[0]] == damaged, "the damaged text changed when set aside: %r" % kept_now[aside[0]]
    assert in_game("scores") is None, "the damaged table is still where the game reads its table"
    log("  a damaged stored table was set aside as %s with its text" % aside[0])
    dt.js("Object.keys(localStorage).forEach(function (k) { if (k.indexOf('brote.kept.') == 0)"
          " localStorage.removeItem(k); })")


def stored_kept(dt):
    """The page's kept files in its storage: key -> text, for the keys brote.kept.*."""
    return dt.js("(function () { var o = {}; for (var i = 0; i < localStorage.length; i++) {"
                 " var k = localStorage.key(i); if (k.indexOf('brote.kept.') == 0) o[k] = localStorage.getItem(k); }"
                 " return o; })()")


def stored_rows(stored):
    """Every row of the best scores the storage holds: the table's and its copies' from single saves, each by
    its first six fields (the table's in every version; the newest adds the game's assists after them)."""
    return {" ".join(line.split()[:6]) for k, text in stored.items()
            if k == "brote.kept.scores" or k.startswith("brote.kept.scores@") for line in text.splitlines()[1:]}


def game_file(dt, name):
    """A kept file as the game last read or wrote it in its memory folder; None when absent."""
    return dt.js("(function () { try { return Module.FS.readFile('/kept/brote/%s', {encoding: 'utf8'}); }"
                 " catch (e) { return null; } })()" % name)


KEPT_TABLE = "brote-scores 1\nANA 15230 8 yes 1 2026-12-17T08:01:02Z\nBOB 900 3 no 2 2026-12-16T10:00:00Z\n"
KEPT_PROGRESS = "brote-progress 1\nfurthest 8\nname ANA\n"


def seed_kept_scores(dt):
    """Store a table and a progress file on the page's origin, as an earlier visit kept them."""
    seeded = {"brote.kept.scores": KEPT_TABLE, "brote.kept.progress": KEPT_PROGRESS}
    for k, text in seeded.items():
        dt.js("localStorage.setItem(%s, %s)" % (json.dumps(k), json.dumps(text)))
    return seeded


def check_kept_scores(dt, url, seeded):
    """The kept files are still stored as they were and reach the game (after a new version of the page)."""
    assert stored_kept(dt) == seeded, "the kept files changed: %r" % stored_kept(dt)
    Visit(dt, url).start()
    got = {k: game_file(dt, k[len("brote.kept."):]) for k in seeded}
    assert got == seeded, "the game did not find the kept files: %r" % got
    log("  the kept best scores and progress were stored as before and reached the game")


# Stored data the page did not write, or damaged. Each case stores its keys beside a good table and progress
# (or in their place) and starts the game: a key named in "aside" is then set aside whole, its text exactly as
# stored under <key>.damaged-<date>, and every other key is as it was. A game that ranks is kept next: the
# table stored then holds the rows named and that game's, the copies named in "forgotten" are gone, and what
# was set aside and the keys the page never wrote are still there. A reload then changes nothing: each
# damaged text is set aside once.
JUNK_COPIES = {"brote.kept.scores@0-g%d" % n: "junk %d" % n for n in range(64)}
COPY_ROW = "REA 5000 2 no 1 2026-12-15T09:00:00Z"
FOREIGN_TABLE = "brote-scores 1\nFOE 9000 4 no 1 2026-12-15T09:00:00Z\n"
TABLE_ROWS = KEPT_TABLE.splitlines()[1:]
GAME_POINTS = 2000                 # the game each case keeps; its row, under the last name kept or AAA:
GAME_ROW = re.compile(r"^[A-Z]{3} 2000 1 no 1 \S+$")
HOSTILE_STORAGE = [
    {"name": "a copy's name that climbs to the table", "stored": {"brote.kept.progress@/../scores": "junk"},
     "aside": [], "rows": TABLE_ROWS},
    {"name": "names in no copy's form, holding a table", "stored": {k: FOREIGN_TABLE for k in (
        "brote.kept.scores@x", "brote.kept.scores@1-/../progress", "brote.kept.scores@1-abcdefg",
        "brote.kept.scores@1-ABC", "brote.kept.scores@-1-abc", "brote.kept.scores@1-abc.damaged-20260101-000000",
        "brote.kept.scores@@1-abc", "brote.kept.__proto__@1-abc")},
     "aside": [], "rows": TABLE_ROWS},
    {"name": "a table that starts with a NUL", "stored": {"brote.kept.scores": "\0" + KEPT_TABLE},
     "aside": ["brote.kept.scores"], "rows": []},
    {"name": "a table of 200 KB", "stored": {"brote.kept.scores": KEPT_TABLE + "\u00f1\u20ac\U0001f600 " * (200 * 1024 // 10)},
     "aside": ["brote.kept.scores"], "rows": []},
    {"name": "a table past 1 MB", "stored": {"brote.kept.scores": KEPT_TABLE + "x" * (1024 * 1024)},
     "aside": ["brote.kept.scores"], "rows": []},
    {"name": "good rows, a NUL, more text", "stored": {"brote.kept.scores": KEPT_TABLE + "\0" + "CUT 7777 3 no 1 2026-12-15T09:00:00Z\n"},
     "aside": ["brote.kept.scores"], "rows": []},
    {"name": "progress that starts with a NUL", "stored": {"brote.kept.progress": "\0" + KEPT_PROGRESS},
     "aside": ["brote.kept.progress"], "rows": TABLE_ROWS},
    {"name": "64 unreadable copies before another tab's", "aside": sorted(JUNK_COPIES),
     "stored": dict(JUNK_COPIES, **{"brote.kept.scores@1-real": "brote-scores 1\n%s\n" % COPY_ROW}),
     "rows": TABLE_ROWS + [COPY_ROW], "forgotten": ["brote.kept.scores@1-real"]},
]
OWN_COPY = re.compile(r"^brote\.kept\.(scores|progress)@(\d+)-[0-9a-z]{6}$")


def aside_names(stored):
    """The stored keys with a set-aside key's date written as *: key -> text (a date may differ per run)."""
    named = {}
    for k, text in stored.items():
        n = re.sub(r"\.damaged-\d{8}-\d{6}(-\d+)?$", ".damaged-*", k)
        assert n not in named, "set aside twice: %r" % sorted(x for x in stored if x.startswith(n[:-1]))
        named[n] = text
    return named


def briefly(stored):
    """What a failed check shows of the storage: each key with the start of its text and its length."""
    return {k: (v[:40], len(v)) for k, v in sorted(stored.items())}


def run_hostile_storage(dt, page_dir):
    """Every case of HOSTILE_STORAGE on an origin of its own."""
    log("stored data the page did not write, or damaged:")
    site = Site(dt, page_dir)
    try:
        for case in HOSTILE_STORAGE:
            check_hostile_case(dt, site.url, case)
    finally:
        site.stop()


def check_hostile_case(dt, url, case):
    """One case of HOSTILE_STORAGE (see there)."""
    stored = {"brote.kept.scores": KEPT_TABLE, "brote.kept.progress": KEPT_PROGRESS}
    stored.update(case["stored"])
    Visit(dt, url)
    dt.js("localStorage.clear()")
    for k, text in stored.items():
        dt.js("localStorage.setItem(%s, %s)" % (json.dumps(k), json.dumps(text)))
    since = int(dt.js("Date.now()"))
    want = aside_names({(k + ".damaged-*" if k in case["aside"] else k): text for k, text in stored.items()})
    visit = Visit(dt, url)
    visit.start()
    got = aside_names(stored_kept(dt))
    assert got == want, "%s: at the start the storage holds %r, not %r" % (case["name"], briefly(got), briefly(want))
    for name, key in (("scores", "brote.kept.scores"), ("progress", "brote.kept.progress")):
        in_game = game_file(dt, name)
        assert in_game == (None if key in case["aside"] else stored[key].split("\0")[0]), \
            "%s: the game's %s holds %r" % (case["name"], name, in_game)
    play_to_name_entry(visit, GAME_POINTS, 0)
    press_to_screen(visit, "START")
    after = stored_kept(dt)
    # A row's first six fields are the table's in every version (the newest adds the game's assists after them).
    rows = [" ".join(r.split()[:6]) for r in after.get("brote.kept.scores", "").splitlines()[1:]]
    game = [r for r in rows if GAME_ROW.match(r)]
    assert len(game) == 1 and sorted(set(rows) - set(game)) == sorted(case["rows"]), \
        "%s: the table kept after a game holds %r, not %r and the game's" % (case["name"], rows, case["rows"])
    others = {k: v for k, v in aside_names(after).items()
              if k not in ("brote.kept.scores", "brote.kept.progress")
              and not (OWN_COPY.match(k) and int(OWN_COPY.match(k).group(2)) >= since)}
    left = {k: v for k, v in want.items()
            if k not in ("brote.kept.scores", "brote.kept.progress") and k not in case.get("forgotten", [])}
    assert others == left, "%s: after a game the storage holds %r beside the files, not %r" % (
        case["name"], briefly(others), briefly(left))
    Visit(dt, url).start()
    again = stored_kept(dt)
    assert again == after, "%s: a reload changed the storage: %r, not %r" % (case["name"], briefly(again), briefly(after))
    log("  %s: %s; the next table holds %d rows of it and the game's; a reload changed nothing"
        % (case["name"], "set aside whole (%s)" % ", ".join(case["aside"]) if case["aside"] else "left alone, not merged",
           len(case["rows"])))
    dt.js("localStorage.clear()")


# The page's stored settings longer than the game's own text: read whole, so the lines at their end count.
LONG_SETTINGS = [
    {"name": "3 KB of comments", "text": "# a note of the player's\n" * 130 + "touch_size = 125\ntouch_opacity = 50\n",
     "look": [125, 50]},
    {"name": "200 KB of comments", "text": ("# " + "n" * 98 + "\n") * 2048 + "touch_size = 75\n", "look": [75, 100]},
]


def check_long_settings(dt, url, case):
    """One case of LONG_SETTINGS."""
    start_page(dt, url, 400, 300, mobile=False, touch=False,
               scripts=["localStorage.setItem('brote.settings', %s)" % json.dumps(case["text"])])
    click_to_start(dt, touch=False)
    wait_for("the menu", lambda: game_idle(dt) > 0)
    look = dt.js("broteControls.look()")
    assert [look["size"], look["opacity"]] == case["look"], "%s: the look is %r" % (case["name"], look)
    log("  %s (%d bytes) before the look: size %d %%, opacity %d %%"
        % (case["name"], len(case["text"]), look["size"], look["opacity"]))


def run_long_settings(dt, url):
    """Every case of LONG_SETTINGS: the touch controls take the look their last lines give."""
    log("long stored settings:")
    for case in LONG_SETTINGS:
        check_long_settings(dt, url, case)
    dt.js("localStorage.removeItem('brote.settings')")


# Many stale keys in the page's storage, of each kind, for the figures of the time to the menu.
STALE_KEYS = [
    {"name": "none", "script": ""},
    {"name": "5000 unreadable copies", "script": "for (var i = 0; i < 5000; i++)"
     " localStorage.setItem('brote.kept.scores@0-s' + i, 'junk');"},
    {"name": "5000 names in no copy's form", "script": "for (var i = 0; i < 5000; i++)"
     " localStorage.setItem('brote.kept.scores@stale/' + i, 'junk');"},
    {"name": "5000 old copies that read", "script": "for (var i = 0; i < 5000; i++)"
     " localStorage.setItem('brote.kept.scores@' + (1000 + i) + '-old', 'brote-scores 1\\nOLD 50 1 no 1 2026-01-01T00:00:00Z\\n');"},
]


STALE_ROUNDS, STALE_STARTS = 3, 3   # fresh origins per kind, and starts in a row on each


def run_stale_keys(dt, page_dir):
    """Figures: the time from the click on the prompt to the menu with many stale keys stored, at each of a few
    starts in a row (damaged copies are set aside over the first reads), the median of a few fresh origins."""
    for case in STALE_KEYS:
        rounds = []
        for _ in range(STALE_ROUNDS):
            site = Site(dt, page_dir)
            try:
                Visit(dt, site.url)
                dt.js(case["script"] or "0")
                times = []
                for _ in range(STALE_STARTS):
                    visit = Visit(dt, site.url)
                    clicked = time.monotonic()
                    visit.start()
                    times.append(time.monotonic() - clicked)
                rounds.append(times)
            finally:
                site.stop()
        medians = [sorted(r[n] for r in rounds)[len(rounds) // 2] for n in range(STALE_STARTS)]
        log("figures: from the click to the menu with %s stored: %s s at starts 1 to %d (median of %d origins)"
            % (case["name"], ", ".join("%.2f" % t for t in medians), STALE_STARTS, STALE_ROUNDS))


def wait_screen(visit, before):
    """Until a screen waits for a button again (the page's count of waiting turns has passed before)."""
    wait_for("a screen to wait", lambda: visit.state().get("idle", 0) > before)


def press_to_screen(visit, button):
    """Press a button on a waiting screen, and wait for the next screen to wait. The count is read once the
    press is queued: a screen that waits counts on until it takes it."""
    visit.press(button)
    wait_screen(visit, visit.state()["idle"])


def play_to_name_entry(visit, points, ups):
    """From the menu into level 1, given points there (the page's test hook), the game abandoned to the
    game-over screen, and on to the name entry of a game that ranks; the first letter turned up ups times.
    The game is held in play at a pass past the count the last game left (counted afresh once level 1 is set
    up, after the briefing has waited a pass on the old count)."""
    press_to_screen(visit, "START")
    hold = visit.state()["frames"] + HELD_PASS
    visit.dt.js("Module.broteHoldAt = %d" % hold)
    visit.press("Y")
    wait_for("level 1 to hold at pass %d" % hold, lambda: visit.state().get("held") and visit.state()["frames"] == hold)
    assert visit.state()["level"] == 1 and visit.state()["play"], "not in play at level 1: %r" % visit.state()
    idle = visit.state()["idle"]
    visit.dt.js("Module._web_give_score(%d)" % points)
    visit.press("START")
    visit.dt.js("Module.broteHoldAt = Infinity")
    wait_screen(visit, idle)
    press_to_screen(visit, "Y")
    for _ in range(ups):
        press_to_screen(visit, "UP")


def notice_ink(picture):
    """The pixels of the table's notice row, inside the board's frame, that are not its background (the
    row's commonest colour)."""
    band = picture.crop((8, 206, 312, 222))
    colours = band.getcolors(320 * 16)
    return sum(n for n, _ in colours) - max(n for n, _ in colours)


# Storage that refuses the game: every write refused, as a full quota does; or the storage itself refused,
# every call throwing, as a browser that blocks a site's storage (some private windows) does. Installed before
# the page's own scripts run.
REFUSALS = [
    {"name": "quota exceeded", "reads": True, "script": "Storage.prototype.setItem = function () {"
     " throw new DOMException('The quota has been exceeded.', 'QuotaExceededError'); };"},
    {"name": "storage blocked", "reads": False, "script": "['getItem', 'setItem', 'removeItem', 'key', 'clear']"
     ".forEach(function (f) { Storage.prototype[f] = function () {"
     " throw new DOMException('Access is denied for this document.', 'SecurityError'); }; });"},
]


def run_refused_storage(dt, page_dir, work, Image):
    """Storage that refuses the game's saves: the game plays on, the table says once that scores cannot be
    kept (the console has the one line too), and what was stored before is still there afterwards."""
    for case in REFUSALS:
        log("kept scores, %s:" % case["name"])
        site = Site(dt, page_dir)
        script = None
        try:
            Visit(dt, site.url)
            seeded = seed_kept_scores(dt)
            script = dt.call("Page.addScriptToEvaluateOnNewDocument", source=case["script"])["identifier"]
            visit = Visit(dt, site.url)
            visit.start()
            assert dt.js("(function () { try { localStorage.setItem('x', 'y'); return false; }"
                         " catch (e) { return true; } })()"), "the storage still takes writes"
            told = lambda: len([line for line in dt.console if "scores cannot be kept" in line])
            before = told()
            inks = []
            for game, points in enumerate((20000, 30000)):
                play_to_name_entry(visit, points, 0)
                press_to_screen(visit, "START")
                picture = canvas_picture(dt, Image)
                picture.save(os.path.join(work, "browser", "refused-%s-%d.png" % (case["name"].split()[0], game + 1)))
                inks.append(notice_ink(picture))
                rows = game_file(dt, "scores").splitlines()
                assert any(" %d 1 no 1 " % points in r for r in rows), "game %d: not in the table: %r" % (points, rows)
                # What the game could read of the storage is in the table it shows.
                assert any(r.startswith("ANA 15230 8 yes 1 2026-12-17T08:01:02Z") for r in rows) == case["reads"], rows
                press_to_screen(visit, "Y")
            assert told() - before == 1, "the console told %d times that scores cannot be kept" % (told() - before)
            assert inks[0] > 20 and inks[1] == 0, "the notice row's ink on the two tables: %r (told once: the first)" % inks
            press_to_screen(visit, "START")
            visit.press("Y")
            idle = visit.state()["idle"]
            wait_for("play", lambda: visit.state().get("play") and visit.state()["idle"] == idle and visit.state()["level"] == 1)
            dt.call("Page.removeScriptToEvaluateOnNewDocument", identifier=script)
            script = None
            Visit(dt, site.url)
            assert stored_kept(dt) == seeded, "what was stored before changed: %r" % stored_kept(dt)
            log("  two games ranked and could not be kept: the first table told so (%d pixels of ink), the second"
                " did not; one console line; play went on to level 1; the stored table and progress unchanged"
                % inks[0])
        finally:
            if script:
                dt.call("Page.removeScriptToEvaluateOnNewDocument", identifier=script)
            site.stop()


def run_two_tabs(dt, page_dir, work, Image, port):
    """Two tabs of the page finish games that rank at nearly the same moment: both rows are in the storage,
    and the table each tab shows afterwards has both. An old copy of a single save, whose row the table
    lacked, is merged in and then forgotten."""
    log("kept scores, two tabs:")
    site = Site(dt, page_dir)
    # A window of its own, so that both pages are shown (a second tab in one window hides the first, whose
    # game would pause).
    target = dt.call("Target.createTarget", url="about:blank", newWindow=True)["targetId"]
    other = DevTools("ws://127.0.0.1:%s/devtools/page/%s" % (port, target))
    try:
        for tab in (dt, other):
            tab.call("Network.enable")
            tab.call("Emulation.setDeviceMetricsOverride", width=400, height=300, deviceScaleFactor=1, mobile=False)
        Visit(dt, site.url)
        old_copy = "OLD 50 1 no 1 2026-01-01T00:00:00Z"
        dt.js("localStorage.setItem('brote.kept.scores@1-old', %s)" % json.dumps("brote-scores 1\n%s\n" % old_copy))
        tabs = [Visit(dt, site.url), Visit(other, site.url)]
        for tab in tabs:
            tab.start()
        games = [(1200, 0, "AAA"), (3400, 1, "BAA")]
        for tab, (points, ups, _) in zip(tabs, games):
            play_to_name_entry(tab, points, ups)
        # Nothing was saved yet: level 1's briefing saves nothing (the furthest level is at least 1), and a
        # game's row is saved once its name is entered.
        assert list(stored_kept(dt)) == ["brote.kept.scores@1-old"], "saved before the names: %r" % stored_kept(dt)
        # Each key event to both tabs in turn, then the wait for the pages to have them: the presses a few
        # milliseconds apart.
        t0 = time.monotonic()
        for kind in ("rawKeyDown", "keyUp"):
            for tab in tabs:
                tab.dt.call("Input.dispatchKeyEvent", type=kind, **KEYS["START"])
                tab.keys_sent += 1
        apart = time.monotonic() - t0
        for tab in tabs:
            wait_for("the page to get the key", lambda: tab.dt.js("window.keysSeen") >= tab.keys_sent)
        idles = [tab.state()["idle"] for tab in tabs]
        for tab, idle in zip(tabs, idles):
            wait_screen(tab, idle)
        rows = ["%s %d 1 no 1 " % (name, points) for points, _, name in games]
        table = stored_kept(dt).get("brote.kept.scores", "")
        log("  both accepted their names (the key events sent within %.0f ms); the stored table alone holds %s" % (
            apart * 1000, ", ".join(r.split()[0] for r in rows if r in table) or "neither"))
        for tab in tabs:
            held = stored_rows(stored_kept(tab.dt))
            missing = [r for r in rows + [old_copy] if not any(line.startswith(r) for line in held)]
            assert not missing, "rows lost from the storage: %r (it holds %r)" % (missing, stored_kept(tab.dt))
        assert "brote.kept.scores@1-old" not in stored_kept(dt), "the old copy was not forgotten once merged"
        # Another game in each tab: its table, read again, shows the other tab's row too.
        for i, tab in enumerate(tabs):
            press_to_screen(tab, "Y")
            play_to_name_entry(tab, 10 + i, 0)
            press_to_screen(tab, "START")
            canvas_picture(tab.dt, Image).save(os.path.join(work, "browser", "two-tabs-%d.png" % (i + 1)))
            shown = game_file(tab.dt, "scores")
            missing = [r for r in rows + [old_copy] if r not in shown]
            assert not missing, "tab %d's table lacks %r:\n%s" % (i + 1, missing, shown)
            tab.dt.js("Module.broteHoldAt = Infinity")
        log("  each tab's next table holds both tabs' rows and the old copy's; the old copy was forgotten")
    finally:
        other.ws.close()
        dt.call("Target.closeTarget", targetId=target)
        site.stop()


def check_language_case(dt, url, work, Image, case):
    """One case of LANGUAGE_CASES: the page, its prompt, its manifest and the game's menu in the language wanted."""
    store = ("localStorage.setItem('brote-language', %s)" % json.dumps(case["stored"]) if case["stored"]
             else "localStorage.removeItem('brote-language')")
    scripts = ["Object.defineProperty(navigator, 'languages', {get: function () { return %s; }})"
               % json.dumps(case["navigator"]), store]
    start_page(dt, url, 400, 300, mobile=False, touch=False, scripts=scripts)
    want = case["want"]
    got = dt.js("[document.documentElement.lang, document.getElementById('start').textContent,"
                " document.getElementById('mute').getAttribute('aria-label'),"
                " document.querySelector('link[rel=manifest]').getAttribute('href')]")
    texts = dt.js("BROTE_TEXTS[%s]" % json.dumps(want))
    assert got == [want, texts["page_prompt"], texts["page_mute"], "manifest-%s.webmanifest" % want], (case, got)
    click_to_start(dt, touch=False)
    wait_for("the menu", lambda: (dt.js("Module.broteState") or {}).get("idle", 0) > 0)
    desk = Image.open(os.path.join(work, "menu-" + want, "menu.png")).convert("RGB")
    bad = differences(canvas_picture(dt, Image), desk)
    assert not bad, "%r: the game's menu is not the %s one (first difference at %r)" % (case, want, bad[0])
    log("  navigator %s, remembered %s: the page and the game in %s" % (case["navigator"], case["stored"], want))


def run_languages(dt, url, work, Image, desk_build):
    """The page, its controls' labels and the game's menu in the language chosen; the bar's button changes it
    and the choice is remembered."""
    log("languages:")
    for code in ("es", "en"):
        os.makedirs(os.path.join(work, "menu-" + code), exist_ok=True)
        subprocess.check_call([os.path.join(desk_build, "brote-shots"), "--language", code,
                               os.path.join(work, "menu-" + code), "shot:menu"], cwd=desk_build)
    for case in LANGUAGE_CASES:
        check_language_case(dt, url, work, Image, case)
    # The bar's language button: the next language, remembered, the page started again in it.
    start_page(dt, url, 400, 300, mobile=False, touch=False,
               scripts=["Object.defineProperty(navigator, 'languages', {get: function () { return ['en-US']; }})",
                        "localStorage.removeItem('brote-language')"])
    assert dt.js("document.documentElement.lang") == "en"
    dt.js("document.getElementById('language').click()")

    def reloaded_in_spanish():
        try:
            return dt.js("(function (d, s) { return !!d && d.lang === 'es' && !!window.broteText && !!s &&"
                         " s.textContent === broteText('page_prompt'); })"
                         "(document.documentElement, document.getElementById('start'))")
        except RuntimeError as e:   # asked while the page was going away or not yet there
            if "navigated" in str(e) or "context" in str(e):
                return False
            raise
    wait_for("the page to start again in Spanish", reloaded_in_spanish)
    assert dt.js("localStorage.getItem('brote-language')") == "es"
    dt.js("localStorage.removeItem('brote-language')")
    log("  the bar's button: English to Spanish, remembered")


def run_other_devices(dt, url, work, Image):
    """Phones by touch, gamepads, the page's life and the remembered sound; the figures they measure."""
    figures = [(p, run_shape(dt, url, work, Image, p)) for p in SHAPES]
    run_pad(dt, url, work, Image, STEPS, os.path.join(work, "desktop"), plugged_at_load=False)
    run_pad(dt, url, work, Image, PAUSE_STEPS, os.path.join(work, "desktop-pause"), plugged_at_load=True)
    for life in PAGE_LIFE:
        run_page_life(dt, url, work, Image, life)
    run_sound_memory(dt, url)
    for shape, f in figures:
        pic = f["picture"]
        w, h = shape["width"], shape["height"]
        log("figures: %s %s: the picture %d x %d, %.1f %% of the height, %.1f %% of the width, %.1f %% of the area;"
            " over its edges: %s; smallest target: %s"
            % (shape.get("kind", "phone"), shape_name(shape), pic[2], pic[3], 100.0 * pic[3] / h, 100.0 * pic[2] / w,
               100.0 * pic[2] * pic[3] / (w * h), ", ".join(f["over"]) or "none", f["smallest"] or "-"))


# The options screen's rows in the browser on a touch screen, as many presses down from the first as each
# lies; and what the touch controls' look is at each end of its steps.
TOUCH_OPTION_ROWS = {"touch_size": 5, "touch_opacity": 6, "reset": 7}
LOOK_STORED = "(localStorage.getItem('brote.settings') || '')"
PHONE_UPRIGHT = (390, 844)
PHONE_SIDEWAYS = (640, 360)


def game_idle(dt):
    return (dt.js("Module.broteState") or {}).get("idle", 0)


def taken(dt):
    """Wait until the game, its screen waiting again, has taken every press and release the page queued."""
    before = game_idle(dt)
    wait_for("the game to take the presses", lambda: game_idle(dt) > before)


def tap_button(player, button, times=1):
    """Press and let go of one of the script's buttons with a player (touch or keys), times over, each taken."""
    for _ in range(times):
        player.set(button, True)
        player.flush()
        player.set(button, False)
        player.flush()
        taken(player.dt)


def stored_look(dt):
    """The touch controls' look as the page's storage keeps it with the other settings: {key: percent}."""
    lines = dt.js(LOOK_STORED).splitlines()
    return {k.strip(): int(v) for k, v in (l.split("=") for l in lines if l.startswith("touch_"))}


def controls_boxes(dt):
    return {b[0]: b[1:] for b in boxes_of(dt, "[data-button]")}


def open_touch_phone(dt, url, size, scripts=()):
    start_page(dt, url, size[0], size[1], mobile=True, touch=True, scripts=scripts)
    click_to_start(dt, touch=True)
    wait_for("the menu", lambda: game_idle(dt) > 0)
    return Touch(dt)


def run_options_by_touch(dt, url, work, Image):
    """The options screen by touch alone on a phone: SELECT opens it, the stick chooses the touch controls'
    size and opacity and changes them, the page's controls follow at once and the page's storage keeps
    them with the other settings; a reload restores them, reset puts them back, SELECT leaves for the
    menu. Pictures of the screen in both languages and of the page with small and large controls."""
    log("the options screen by touch:")
    out = os.path.join(work, "options-touch")
    os.makedirs(out, exist_ok=True)
    touch = open_touch_phone(dt, url, PHONE_UPRIGHT, scripts=["localStorage.removeItem('brote.settings')"])
    before = controls_boxes(dt)
    assert dt.js("broteControls.look()")["size"] == 100, dt.js("broteControls.look()")
    tap_button(touch, "SELECT")
    tap_button(touch, "DOWN", TOUCH_OPTION_ROWS["touch_size"])
    tap_button(touch, "RIGHT")
    wait_for("the page to take the larger size", lambda: dt.js("broteControls.look()")["size"] == 125)
    after = controls_boxes(dt)
    for name in CONTROLS_NEEDED:
        grown = after[name][2] / before[name][2]
        assert grown > 1.05, "%s: %.0f px wide at 125 %%, %.0f at 100 %%" % (name, after[name][2], before[name][2])
    assert stored_look(dt).get("touch_size") == 125, "not kept: %r" % dt.js(LOOK_STORED)
    log("  touch size 125 %%: stick %.0f -> %.0f px, fire %.0f -> %.0f px; kept as touch_size = 125"
        % (before["stick"][2], after["stick"][2], before["y"][2], after["y"][2]))
    tap_button(touch, "DOWN")
    tap_button(touch, "LEFT", 2)
    opacity = lambda: float(dt.js("getComputedStyle(document.getElementById('touch')).opacity"))
    wait_for("the controls at half opacity", lambda: abs(opacity() - 0.5) < 1e-6)
    assert stored_look(dt).get("touch_opacity") == 50, "not kept: %r" % dt.js(LOOK_STORED)
    canvas_picture(dt, Image).save(os.path.join(out, "options-en.png"))
    log("  touch opacity 50 %%: the controls' layer at %.2f; kept; the screen saved as %s"
        % (opacity(), os.path.join(out, "options-en.png")))
    tap_button(touch, "SELECT")
    wait_for("the menu", lambda: not differences(canvas_picture(dt, Image),
                                                  Image.open(os.path.join(work, "desktop", "menu.png")).convert("RGB")))
    log("  SELECT: back at the menu (as the desktop's)")

    # A reload: the look comes back from the page's storage.
    touch = open_touch_phone(dt, url, PHONE_UPRIGHT)
    look = dt.js("broteControls.look()")
    assert (look["size"], look["opacity"]) == (125, 50), "after a reload: %r" % look
    assert controls_boxes(dt)["stick"][2] == after["stick"][2] and abs(opacity() - 0.5) < 1e-6
    log("  reloaded: size %d %%, opacity %d %%, the stick %.0f px again" % (look["size"], look["opacity"], after["stick"][2]))
    # Reset to defaults puts them back; then the smallest and the largest, pictured.
    tap_button(touch, "SELECT")
    tap_button(touch, "DOWN", TOUCH_OPTION_ROWS["reset"])
    tap_button(touch, "Y")
    wait_for("reset to put the look back", lambda: dt.js("broteControls.look()")["size"] == 100)
    assert stored_look(dt) == {"touch_size": 100, "touch_opacity": 100}, dt.js(LOOK_STORED)
    assert abs(opacity() - 1) < 1e-6 and controls_boxes(dt)["stick"][2] == before["stick"][2]
    log("  reset to defaults: 100 %, 100 %, kept")
    tap_button(touch, "UP", TOUCH_OPTION_ROWS["reset"] - TOUCH_OPTION_ROWS["touch_size"])
    tap_button(touch, "LEFT", 2)   # the second stays at the smallest
    assert stored_look(dt)["touch_size"] == 75, dt.js(LOOK_STORED)
    save_page(dt, os.path.join(out, "phone-upright-75.png"))
    small = controls_boxes(dt)
    tap_button(touch, "RIGHT", 4)   # the fourth stays at the largest
    assert stored_look(dt)["touch_size"] == 150, dt.js(LOOK_STORED)
    large = controls_boxes(dt)
    save_page(dt, os.path.join(out, "phone-upright-150.png"))
    check_places("upright at 150 %", boxes_of(dt, "[data-button], #pagemenu"), PHONE_UPRIGHT[0], PHONE_UPRIGHT[1],
                 {"left": 0, "right": 0, "top": 0, "bottom": 0})
    log("  75 %%: stick %.0f px, fire %.0f px; 150 %%: stick %.0f px, fire %.0f px (grown %.2f); saved in %s"
        % (small["stick"][2], small["y"][2], large["stick"][2], large["y"][2], dt.js("broteControls.look()")["grown"], out))
    tap_button(touch, "SELECT")

    # Held sideways, the largest that keeps them apart; and the screen in Spanish.
    touch = open_touch_phone(dt, url, PHONE_SIDEWAYS, scripts=["localStorage.setItem('brote-language', 'es')"])
    check_places("sideways at 150 %", boxes_of(dt, "[data-button], #pagemenu"), PHONE_SIDEWAYS[0], PHONE_SIDEWAYS[1],
                 {"left": 0, "right": 0, "top": 0, "bottom": 0})
    save_page(dt, os.path.join(out, "phone-sideways-150.png"))
    log("  sideways at 150 %%: grown %.2f, stick %.0f px, controls apart and on the screen"
        % (dt.js("broteControls.look()")["grown"], controls_boxes(dt)["stick"][2]))
    tap_button(touch, "SELECT")
    canvas_picture(dt, Image).save(os.path.join(out, "options-es.png"))
    tap_button(touch, "SELECT")
    dt.js("localStorage.removeItem('brote-language'); localStorage.removeItem('brote.settings')")
    log("  the screen in Spanish saved as %s" % os.path.join(out, "options-es.png"))



# The whole game by the page's touch controls alone: the options' row of the assists, as many presses down
# from the first as it lies on a touch screen; the name entered, as the presses that turn and move on to
# each letter; and the row the kept table holds for it (its score given by the page's test hook, as the
# other cases that reach the name entry do: level 1 pays its points only once cleared).
TOUCH_ASSISTS_ROW = 10
TOUCH_NAME = [("UP", 2), ("Y", 1), ("UP", 1)]
TOUCH_GAME = {"name": "CBA", "points": 700, "speed": 90, "assists": "speed"}
BRIEFING_SPEED_Y = 227   # the briefing's line that tells a slower game, and everything under it


def run_game_by_touch(dt, url, work, Image):
    """A game by touch alone on a phone held sideways: SELECT opens the options, the stick walks down to the
    assists and fire opens their page, the stick takes the game's speed down a step (kept with the
    settings), SELECT goes back twice to the menu; then START, the briefing closed with fire and level 1
    played with the stick as the desktop plays it (its pictures the same, the briefing's but for the line
    that tells the slower game); START abandons the game, fire
    leaves the game-over screen for the name entry, the name is turned in by the stick and fire and taken
    with START, and the page's storage keeps the row under that name, marked as played with the slower
    game."""
    log("a game by touch alone:")
    out = os.path.join(work, "touch-only")
    os.makedirs(out, exist_ok=True)
    touch = open_touch_phone(dt, url, PHONE_SIDEWAYS, scripts=["localStorage.clear()"])
    canvas_picture(dt, Image).save(os.path.join(out, "menu.png"))
    tap_button(touch, "SELECT")
    tap_button(touch, "DOWN", TOUCH_ASSISTS_ROW)
    tap_button(touch, "Y")
    canvas_picture(dt, Image).save(os.path.join(out, "assists.png"))
    tap_button(touch, "LEFT")
    speed = "game_speed = %d" % TOUCH_GAME["speed"]
    wait_for("the slower game kept", lambda: speed in dt.js(LOOK_STORED).splitlines())
    canvas_picture(dt, Image).save(os.path.join(out, "assists-slower.png"))
    log("  the assists' page opened from the options, the game's speed a step down and kept (%s)" % speed)
    tap_button(touch, "SELECT")
    tap_button(touch, "SELECT")
    wait_for("the menu", lambda: not differences(canvas_picture(dt, Image),
                                                  Image.open(os.path.join(work, "desktop", "menu.png")).convert("RGB")))

    # START: the briefing is the desktop's but for the line under the story that tells the slower game.
    played = os.path.join(out, "play")
    os.makedirs(played)
    tap_button(touch, "START")
    briefing = canvas_picture(dt, Image)
    briefing.save(os.path.join(played, "briefing.png"))
    changed = differences(briefing, Image.open(os.path.join(work, "desktop", "briefing.png")).convert("RGB"))
    assert changed and min(y for _, y in changed) >= BRIEFING_SPEED_Y, \
        "the briefing of a slower game differs from the desktop's at %r, not only under the story" % changed[:3]
    log("  the briefing as the desktop's, and the slower game told under the story (%d pixels)" % len(changed))

    # Fire closes it; level 1 to pass 40, the stick held right from pass 5: every picture as the desktop's at
    # full speed (a slower game waits longer between passes, and each pass does the same).
    def at_pass(n):
        if n == FIRST_STEPS_LAST:
            dt.js("Module._web_give_score(%d)" % TOUCH_GAME["points"])
    play_steps(dt, FIRST_STEPS[FIRST_STEPS.index("press:Y"):], touch, os.path.join(work, "desktop"), played, Image,
               at_pass=at_pass)
    pictures = [Image.open(os.path.join(played, n + ".png")).convert("RGB") for n in ("pass5", "pass40")]
    assert differences(*pictures), "level 1 looks the same at pass 5 and at pass 40 with the stick held right"
    log("  level 1 played by the stick to pass %d, as the desktop plays it" % FIRST_STEPS_LAST)

    idle = game_idle(dt)
    tap_button_in_play(touch, "START")
    wait_for("the game-over screen", lambda: game_idle(dt) > idle)
    canvas_picture(dt, Image).save(os.path.join(out, "game-over.png"))
    tap_button(touch, "Y")
    for button, times in TOUCH_NAME:
        tap_button(touch, button, times)
    canvas_picture(dt, Image).save(os.path.join(out, "name-entry.png"))
    tap_button(touch, "START")
    canvas_picture(dt, Image).save(os.path.join(out, "scores.png"))
    table = stored_kept(dt).get("brote.kept.scores", "")
    rows = [line.split() for line in table.splitlines()[1:]]
    ours = [r for r in rows if r[0] == TOUCH_GAME["name"]]
    assert len(ours) == 1 and ours[0][1] == str(TOUCH_GAME["points"]) and ours[0][-1] == TOUCH_GAME["assists"], \
        "the kept table does not hold the game as %s, %d points, marked %r:\n%s" % (
            TOUCH_GAME["name"], TOUCH_GAME["points"], TOUCH_GAME["assists"], table)
    log("  abandoned, the name entered by touch; the kept table holds %r; pictures in %s" % (" ".join(ours[0]), out))
    dt.js("localStorage.clear()")


FIRST_STEPS_LAST = int(FIRST_STEPS[-1].split(":")[0])


def tap_button_in_play(player, button):
    """Press and let go of a button while the game runs its passes (no screen waits to count the taking)."""
    for down in (True, False):
        player.set(button, down)
        player.flush()

def pad_tap(dt, index, times=1, waits=True):
    """Press and let go of a button of the stubbed standard pad (PAD_STUB), each taken by the game while a
    screen waits (unless the press ends the waiting)."""
    for _ in range(times):
        for down in (True, False):
            dt.js("(function(b){b.pressed=%s;b.value=%d})(window.testPad.buttons[%d]); window.testPad.timestamp++"
                  % ("true" if down else "false", 1 if down else 0, index))
            wait_for("the page to see the pad", lambda: bool(dt.js("broteControls.held().length")) == down)
        if waits:
            taken(dt)


# The standard pad's buttons the rebinding uses: A, B, X, Back, Start and the d-pad's down and right.
PAD_A, PAD_X, PAD_BACK, PAD_START, PAD_DOWN, PAD_RIGHT = 0, 2, 8, 9, 13, 15
PAD_FIRE_ROW, PAD_COLUMN, CONTROLS_ROW = 4, 2, 4


def run_pad_rebinding(dt, url, work, Image):
    """Fire moved to the pad's X on the controls page, by the pad alone: the page hands the game the pad's
    buttons in its one layout, the game takes X for fire and keeps it; at the briefing, A no longer fires
    and X does."""
    log("a pad button rebound in the browser:")
    start_page(dt, url, 400, 300, mobile=False, touch=False, scripts=[PAD_STUB, "localStorage.removeItem('brote.settings')"])
    dt.js("window.testPads[0] = window.testPad")
    click_to_start(dt, touch=False)
    wait_for("the menu", lambda: game_idle(dt) > 0)
    pad_tap(dt, PAD_BACK)
    pad_tap(dt, PAD_DOWN, CONTROLS_ROW)
    pad_tap(dt, PAD_A)
    pad_tap(dt, PAD_DOWN, PAD_FIRE_ROW)
    pad_tap(dt, PAD_RIGHT, PAD_COLUMN)
    pad_tap(dt, PAD_A)
    pad_tap(dt, PAD_X)
    wait_for("pad.fire kept", lambda: "pad.fire = 2" in dt.js(LOOK_STORED))
    out = os.path.join(work, "pad-rebinding")
    os.makedirs(out, exist_ok=True)
    canvas_picture(dt, Image).save(os.path.join(out, "controls.png"))
    log("  fire's pad button taken from the pad's X (layout 2) and kept: %s" %
        [l for l in dt.js(LOOK_STORED).splitlines() if l.startswith("pad.fire")][0])
    pad_tap(dt, PAD_BACK, 2)
    pad_tap(dt, PAD_START)
    state = lambda: dt.js("Module.broteState")
    briefing = state()
    assert not briefing["play"], "the briefing is not waiting: %r" % briefing
    pad_tap(dt, PAD_A)
    assert not state()["play"] and state()["frames"] == briefing["frames"], "A still fires: %r" % state()
    pad_tap(dt, PAD_X, waits=False)
    wait_for("X to close the briefing and start play", lambda: state()["play"] and state()["frames"] > briefing["frames"])
    assert dt.js("window.testPads[0] = null; window.testPad.timestamp++; true")
    dt.js("localStorage.removeItem('brote.settings')")
    log("  at the briefing A did nothing, X (fire) started level 1")


if __name__ == "__main__":
    sys.exit(main())
