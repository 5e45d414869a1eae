#!/usr/bin/env python3
"""The web build's tests, in Debian's headless Chromium: the main menu renders (its pixels are
looked at), a touch on a phone-sized page reaches the game's buttons, a play script wins day
level 1 in the browser, the profile survives a restart of the browser, the canvas keeps the
page's pixel density and QUIT's end card plays again. Also prints the download sizes, the time to
the first menu frame, and per screen the frames the game rendered against those the page showed.
Usage: run-web-tests.py WEB_BUILD_DIR"""

import base64
import functools
import gzip
import http.server
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser  # noqa: E402
import png  # noqa: E402
import layout_checks  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
EXIT = "window.parkbayExitCode !== undefined ? String(window.parkbayExitCode) : ''"
STARTED = "document.getElementById('overlay').style.display === 'none'"
failures = []


def check(ok, what):
    print(("ok    " if ok else "FAIL  ") + what, flush=True)
    if not ok:
        failures.append(what)
    return ok


def serve(folder):
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_address[1]}/index.html"


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}

    def log_message(self, *args):
        pass


def small_shot(browser, width, height, scale=0.25):
    data = browser.call("Page.captureScreenshot", session=True, format="png",
                        clip={"x": 0, "y": 0, "width": width, "height": height, "scale": scale})
    return png.decode(base64.b64decode(data["data"]))


def count(rows, test):
    return sum(1 for row in rows for p in row if test(p))


def yellow(p):
    return p[0] > 190 and p[1] > 150 and p[2] < 90


def green(p):
    return p[1] > 150 and p[0] < 110 and p[2] < 120


def bright_green(p):
    # ACCEPT, the one green button not dimmed behind the notice
    return p[1] > 170 and p[0] < 90 and p[2] < 110


def started_within(browser, seconds):
    return browser.wait_for(STARTED, seconds) is not None


class FrameRates:
    """Frames the game rendered and frames the page showed (one a requestAnimationFrame), per
    screen: each sample's difference from the previous one counts for the screen on show at
    both ends, so the moments of a scene change count for neither."""

    def __init__(self):
        self.last = None
        self.screens = {}  # screen: [rendered, shown, seconds]

    def sample(self, browser):
        now = browser.evaluate("window.parkbayFrames ? window.parkbayFrames() : null")
        if not now:
            return
        last, self.last = self.last, now
        if last is None or not now["screen"] or now["screen"] != last["screen"]:
            return
        tally = self.screens.setdefault(now["screen"], [0, 0, 0.0])
        tally[0] += now["rendered"] - last["rendered"]
        tally[1] += now["shown"] - last["shown"]
        tally[2] += (now["time"] - last["time"]) / 1000

    def check(self, where):
        for screen, (rendered, shown, seconds) in sorted(self.screens.items()):
            print(f"      {where}, {screen}: {rendered / seconds:.1f} frames rendered a second, "
                  f"{shown / seconds:.1f} shown ({rendered} and {shown} in {seconds:.1f} s)")
            if shown >= 20:
                check(abs(shown - rendered) <= 0.1 * rendered,
                      f"{where}, {screen}: the page shows the frames the game renders")


def desktop_first_frame(width, height, runs=3):
    """The desktop build's first menu frame (--timings, ms from its process start) under a
    private Xvfb with Mesa's llvmpipe at the page's size, the median of `runs` fresh starts;
    None without a desktop build (PARKBAY_DESKTOP_BIN, else build/parkbay) or Xvfb."""
    game = os.environ.get("PARKBAY_DESKTOP_BIN", os.path.join(ROOT, "build", "parkbay"))
    if not os.access(game, os.X_OK) or shutil.which("Xvfb") is None:
        return None
    r, w = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", f"{width}x{height}x24",
                             "-nolisten", "tcp"], pass_fds=(w,), stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    os.close(w)
    with os.fdopen(r) as f:
        display = f.readline().strip()
    figures = []
    try:
        env = {**os.environ, "DISPLAY": ":" + display, "LIBGL_ALWAYS_SOFTWARE": "1"}
        for _ in range(runs):
            with tempfile.TemporaryDirectory() as folder:
                out = subprocess.run([game, "--profile", os.path.join(folder, "p.sqlite"),
                                      "--frames", "1", "--timings", "--size",
                                      f"{width}x{height}"], env=env, capture_output=True,
                                     text=True, timeout=120).stdout
            m = re.search(r"^\s*([\d.]+) ms\s+[+-][\d.]+\s+first frame presented", out, re.M)
            if m:
                figures.append(float(m.group(1)))
    finally:
        xvfb.terminate()
        xvfb.wait()
    return sorted(figures)[len(figures) // 2] if figures else None


def test_menu(url, shots):
    with tempfile.TemporaryDirectory() as profile, Browser(profile, 1280, 720) as b:
        t0 = time.monotonic()
        b.navigate(url + "?timings")
        if not check(started_within(b, 60), "the page loads and starts the game"):
            print("\n".join(b.console[-20:]))
            return
        deadline = time.monotonic() + 60
        first = None
        while time.monotonic() < deadline and first is None:
            b.pump()
            for line in "\n".join(b.console).splitlines():
                # a line of the --timings report: "  412.3 ms   +35.1  first frame presented"
                m = re.match(r"\s*([\d.]+) ms\s+[+-][\d.]+\s+first frame presented", line)
                if m:
                    first = float(m.group(1))
            time.sleep(0.2)
        check(first is not None, "the game reports its first frame")
        # The page compiles the .wasm as it downloads; a wrong MIME type or a broken hand-over
        # to the runtime falls back to a whole compile (or fails), which the console tells.
        check(not any("streaming compilation failed" in line or "could not be started" in line
                      for line in b.console), "the .wasm compiles while it downloads")
        if first is not None:
            print(f"      first menu frame on screen {first:.0f} ms after the page began loading "
                  f"({(time.monotonic() - t0) * 1000:.0f} ms after it was asked for)")
            desktop = desktop_first_frame(1280, 720)
            if desktop:
                # A figure, not a check: both depend on the machine's load at the moment.
                print(f"      first menu frame, web against desktop (Xvfb + llvmpipe, 1280x720): "
                      f"{first:.0f} ms against {desktop:.0f} ms, {first / desktop:.1f} times "
                      f"(goal: at most 3 times)")
            else:
                print("      first menu frame on the desktop: skipped (no build/parkbay or Xvfb)")
        rates = FrameRates()
        for _ in range(12):
            rates.sample(b)
            time.sleep(0.25)
        rates.check("desktop-sized page")
        rows = small_shot(b, 1280, 720)
        colours = len({p for row in rows for p in row})
        check(colours > 200, f"the main menu is drawn ({colours} colours on screen)")
        check(count(rows, yellow) > 100, "the privacy notice's yellow title is on screen")
        check(count(rows, green) > 100, "the green ACCEPT button is on screen")
        with open(os.path.join(shots, "web-menu.png"), "wb") as f:
            f.write(b.screenshot())


def centroid(rows, test, width, height):
    """The middle of the pixels that pass `test`, in the page's CSS pixels."""
    xs = ys = n = 0
    for y, row in enumerate(rows):
        for x, p in enumerate(row):
            if test(p):
                xs, ys, n = xs + x, ys + y, n + 1
    if not n:
        return None
    # The shot's pixels are device pixels times the clip's scale, whatever the screen density.
    return (xs / n * width / len(rows[0]), ys / n * height / len(rows))


def name_field(p):
    # the name card's field: a bluish white, unlike the pure white of the texts
    return 238 <= p[0] <= 252 and p[2] >= 250


def tap(browser, point):
    x, y = point
    browser.touch("touchStart", [(x, y, 1)])
    time.sleep(0.3)
    browser.touch("touchEnd", [])
    time.sleep(2)


def test_touch(url, shots):
    # A phone held sideways: 915x412 CSS pixels at twice the density, with touch only.
    w, h = 915, 412
    with tempfile.TemporaryDirectory() as profile, Browser(profile, w, h, mobile=True) as b:
        b.navigate(url)
        if not check(started_within(b, 60), "the page starts on a phone-sized screen"):
            return
        time.sleep(4)
        before = small_shot(b, w, h, 0.5)
        target = centroid(before, bright_green, w, h)
        if not check(target is not None, "ACCEPT is visible on the phone-sized screen"):
            return
        with open(os.path.join(shots, "web-phone.png"), "wb") as f:
            f.write(b.screenshot())
        tap(b, target)
        after = small_shot(b, w, h, 0.5)
        changed = sum(1 for r0, r1 in zip(before, after) for p0, p1 in zip(r0, r1)
                      if sum(abs(a - c) for a, c in zip(p0, p1)) > 60)
        share = changed / (len(before) * len(before[0]))
        check(share > 0.05, f"a tap on ACCEPT closes the notice ({share:.0%} of the screen changed)")
        with open(os.path.join(shots, "web-phone-after-tap.png"), "wb") as f:
            f.write(b.screenshot())

        # The name card: a tap on its field brings up the phone's keyboard (the page's own
        # field takes the focus), what is typed there reaches the game, and OK stores it.
        field = centroid(after, name_field, w, h)
        if not check(field is not None, "the name card's field is on screen"):
            return
        tap(b, field)
        check(b.wait_for("document.activeElement.id === 'typing'", 5) is not None,
              "a tap on the name field opens the phone's keyboard")
        b.call("Input.insertText", session=True, text="Zoë")
        time.sleep(2)
        ok = centroid(small_shot(b, w, h, 0.5), bright_green, w, h)
        if not check(ok is not None, "OK lights up once a name is typed"):
            return
        tap(b, ok)
        stored = b.wait_for("(() => { const d = Module.FS.readFile("
                            "'/libsdl/ParkBay/ParkBay/profile.sqlite');"
                            " const t = new TextEncoder().encode('Zoë');"
                            " outer: for (let i = 0; i + t.length <= d.length; i++) {"
                            " for (let j = 0; j < t.length; j++) if (d[i + j] !== t[j]) continue outer;"
                            " return true; } return false; })()", 10)
        check(stored is not None, "a name typed on the phone's keyboard is stored")


def test_play_and_reload(url, shots):
    profile = tempfile.mkdtemp()
    try:
        # On the phone-sized page: fingers tap through the menus and hold the on-screen pedals.
        with Browser(profile, 915, 412, mobile=True) as b:
            b.navigate(url + "?script=/scripts/day1.txt&window")
            rates = FrameRates()
            code, begun, end, game_frames = None, None, time.monotonic() + 900, 0
            while time.monotonic() < end:
                # Once the game has ended the page goes on showing frames: stop counting.
                code = b.evaluate(EXIT) or None
                if code is not None:
                    break
                rates.sample(b)
                if begun is None and b.evaluate(STARTED):
                    begun = time.monotonic()
                game_frames = b.evaluate("Module.parkbayGameFrames || 0") or game_frames
                time.sleep(0.25)
            rates.check("day 1 by touch")
            if begun is not None:
                # A script runs fixed frames of 1/60 s of game time each, several of them a
                # picture when the page draws slower than that.
                wall = time.monotonic() - begun
                print(f"      day 1 by touch: {game_frames / 60:.1f} game seconds in {wall:.1f} "
                      f"wall seconds, {game_frames / 60 / wall:.2f} of real time "
                      f"(goal: at least 0.5)")
            # The script's own screenshot of the lane, taken by the game into its memory files.
            picture = b.evaluate(
                "(() => { const d = Module.FS.readFile('/tmp/driving.png'); let s = '';"
                " for (let i = 0; i < d.length; i += 32768)"
                " s += String.fromCharCode.apply(null, d.subarray(i, i + 32768));"
                " return btoa(s); })()")
            with open(os.path.join(shots, "web-phone-driving.png"), "wb") as f:
                f.write(base64.b64decode(picture))
            won = any("level 1 day: completed" in line for line in b.console)
            if not check(code == "0" and won, "touches win day level 1 on a phone-sized page"):
                print("\n".join(b.console[-20:]))
        # A new browser on the same browser profile: the game's profile came back from IndexedDB.
        with Browser(profile, 1280, 720) as b:
            b.navigate(url + "?script=/scripts/reload.txt&window")
            # The script ends on an interstitial: the page shows the frames drawn under it.
            rates, end = FrameRates(), time.monotonic() + 300
            while time.monotonic() < end and not (code := b.evaluate(EXIT)):
                rates.sample(b)
                time.sleep(0.25)
            rates.check("after a restart")
            check("ad" in rates.screens, "the interstitial the script asks for comes up")
            if not check(code == "0", "the coins and the level won are there after a restart"):
                print("\n".join(b.console[-20:]))
            print("\n".join("      " + line for line in b.console
                             if "quality choice" in line or "WebGL 2 check" in line))
            # QUIT's end card: its button loads the page again, which starts the game again.
            label = b.wait_for("(() => { const a = document.getElementById('again');"
                               " return a.offsetParent !== null && a.textContent; })()", 10)
            check(label == "Play again", "the end card after QUIT offers to play again")
            b.evaluate("window.parkbayOldPage = true; document.getElementById('again').click()")
            again = b.wait_for("window.parkbayOldPage === undefined && "
                               "window.parkbayExitCode === 0", 120, poll=0.5)
            check(again is not None, "Play again starts the game again")
    finally:
        shutil.rmtree(profile, ignore_errors=True)


def test_no_webgl2(url):
    with tempfile.TemporaryDirectory() as profile, \
            Browser(profile, 1280, 720, extra_args=("--disable-webgl2",)) as b:
        b.navigate(url)
        said = b.wait_for("document.getElementById('message').textContent.includes('WebGL 2')", 30)
        check(bool(said), "a browser without WebGL 2 gets a plain message")
        # The game's files came down alongside the probe, but the game itself never starts.
        time.sleep(3)
        started = b.evaluate("!!(window.Module && Module.parkbayFramesRendered)")
        check(not started, "without WebGL 2 the game does not start behind the message")


def canvas_size(browser, width, height, density):
    """Waits until the canvas has width x height CSS pixels at `density`; returns its size."""
    want = [int(width * density), int(height * density)]
    size = browser.wait_for(f"(() => {{ const c = document.getElementById('canvas');"
                            f" return Math.abs(c.width - {want[0]}) <= 1 &&"
                            f" Math.abs(c.height - {want[1]}) <= 1 && [c.width, c.height]; }})()",
                            15)
    return size or browser.evaluate("[canvas.width, canvas.height]")


def test_density(url):
    # A phone with three device pixels to the CSS pixel. The canvas gets at most two, and one
    # by default where WebGL draws in software, as it does here (SwiftShader).
    w, h = 915, 412
    with tempfile.TemporaryDirectory() as profile, \
            Browser(profile, w, h, mobile=True, density=3) as b:
        for query, density, what in (("", 1, "a density-3 phone drawing in software gets density 1"),
                                     ("?density=1.5", 1.5, "?density=1.5 sets the canvas's density"),
                                     ("", 1.5, "the page remembers the chosen density"),
                                     ("?density=2.5", 2.5, "a chosen density may pass 2"),
                                     ("?density=auto", 1, "?density=auto goes back to 1")):
            b.navigate(url + query)
            if not check(started_within(b, 60), f"the page starts ({query or 'no density parameter'})"):
                return
            size = canvas_size(b, w, h, density)
            check(size == canvas_size(b, w, h, density) and
                  abs(size[0] - int(w * density)) <= 1, f"{what} ({size[0]}x{size[1]})")
            if query == "?density=1.5":
                b.resize(h, w)  # held upright: SDL resizes the canvas, at the same density
                time.sleep(1)
                size = canvas_size(b, h, w, density)
                check(abs(size[0] - int(h * density)) <= 1 and
                      abs(size[1] - int(w * density)) <= 1,
                      f"a rotation keeps the density ({size[0]}x{size[1]})")
                b.resize(w, h)


def report_size(folder):
    total = raw = 0
    sizes = {}
    for name in ("index.html", "icon.svg", "parkbay.js", "parkbay.wasm", "parkbay.data"):
        with open(os.path.join(folder, name), "rb") as f:
            data = f.read()
        sizes[name] = len(data)
        packed = len(gzip.compress(data, 9))
        raw += len(data)
        total += packed
        print(f"      {name:13} {len(data) / 1e6:6.3f} MB, {packed / 1e6:6.3f} MB compressed")
    print(f"      download: {raw / 1e6:.2f} MB, {total / 1e6:.2f} MB compressed")
    check(total < 8e6, "the download is under 8 MB compressed")
    check(sizes["parkbay.wasm"] <= 3.5e6,
          f"the .wasm is at most 3.5 MB ({sizes['parkbay.wasm'] / 1e6:.2f} MB)")
    check(raw <= 4.5e6, f"the download is at most 4.5 MB ({raw / 1e6:.2f} MB)")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = os.path.abspath(sys.argv[1])
    if not os.path.isfile(os.path.join(folder, "parkbay.wasm")):
        sys.exit(f"no web build in {folder}: run make web")
    if shutil.which("chromium") is None:
        sys.exit("chromium is not installed: run scripts/setup.sh --web")
    shots = os.path.join(folder, "test-shots")
    os.makedirs(shots, exist_ok=True)
    server, url = serve(folder)
    try:
        report_size(folder)
        test_menu(url, shots)
        test_no_webgl2(url)
        test_touch(url, shots)
        test_density(url)
        test_play_and_reload(url, shots)
        layout_checks.run(url, shots, check, started_within, Browser)
    finally:
        server.shutdown()
    print(f"web tests: {'all passed' if not failures else str(len(failures)) + ' failed'}; "
          f"screenshots in {shots}")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
