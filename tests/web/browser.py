"""A headless Chromium driven over the DevTools protocol through a pipe (--remote-debugging-pipe),
so the web build's tests need nothing beyond Python's standard library and Debian's chromium."""

import base64
import json
import os
import subprocess
import time


class BrowserError(RuntimeError):
    pass


class Browser:
    def __init__(self, profile_dir, width=1280, height=720, mobile=False, extra_args=(),
                 density=2):
        self._next_id = 0
        self._events = []
        self.console = []
        r_ours, w_theirs = os.pipe()  # we write commands, chromium reads fd 3
        r_theirs, w_ours = os.pipe()  # chromium writes fd 4, we read
        args = [
            "chromium", "--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
            "--no-sandbox", "--no-first-run", "--no-default-browser-check", "--mute-audio",
            "--autoplay-policy=no-user-gesture-required", "--remote-debugging-pipe",
            f"--user-data-dir={profile_dir}", f"--window-size={width},{height}", *extra_args,
            "about:blank",
        ]
        self._proc = subprocess.Popen(
            args, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            pass_fds=(3, 4), preexec_fn=lambda: (os.dup2(r_ours, 3), os.dup2(w_ours, 4)))
        os.close(r_ours)
        os.close(w_ours)
        self._to = os.fdopen(w_theirs, "wb")
        self._from = os.fdopen(r_theirs, "rb")
        self._buffer = b""
        targets = self.call("Target.getTargets")["targetInfos"]
        page = next(t for t in targets if t["type"] == "page")
        self._session = self.call("Target.attachToTarget", targetId=page["targetId"],
                                  flatten=True)["sessionId"]
        self.call("Runtime.enable", session=True)
        self.call("Page.enable", session=True)
        self.density = density
        if mobile:
            self.resize(width, height)
            self.call("Emulation.setTouchEmulationEnabled", session=True, enabled=True,
                      maxTouchPoints=5)

    def resize(self, width, height):
        """A phone-sized screen of width x height CSS pixels (a rotation when they swap)."""
        self.call("Emulation.setDeviceMetricsOverride", session=True, width=width,
                  height=height, deviceScaleFactor=self.density, mobile=True)

    def close(self):
        try:
            self.call("Browser.close")
        except Exception:
            pass
        try:
            self._proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self._proc.kill()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def _read_message(self):
        while b"\0" not in self._buffer:
            chunk = os.read(self._from.fileno(), 1 << 16)
            if not chunk:
                raise BrowserError("chromium closed the DevTools pipe")
            self._buffer += chunk
        raw, self._buffer = self._buffer.split(b"\0", 1)
        message = json.loads(raw)
        if message.get("method") == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", "")))
                            for a in message["params"]["args"])
            self.console.append(text)
        elif message.get("method") == "Runtime.exceptionThrown":
            self.console.append("exception: " + json.dumps(message["params"]["exceptionDetails"]))
        return message

    def call(self, method, session=False, **params):
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params}
        if session:
            message["sessionId"] = self._session
        self._to.write(json.dumps(message).encode() + b"\0")
        self._to.flush()
        while True:
            reply = self._read_message()
            if reply.get("id") == self._next_id:
                if "error" in reply:
                    raise BrowserError(f"{method}: {reply['error']}")
                return reply.get("result", {})

    def pump(self):
        """Reads the events (console lines) that arrived since the last call."""
        self.evaluate("0")

    def navigate(self, url):
        self.call("Page.navigate", session=True, url=url)

    def reload(self):
        self.call("Page.reload", session=True)

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", session=True, expression=expression,
                           returnByValue=True)
        if "exceptionDetails" in result:
            raise BrowserError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def wait_for(self, expression, timeout, poll=0.1):
        """Waits until the expression is truthy; returns its value, or None on timeout. An
        expression that throws (the page is still loading) counts as not yet."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            try:
                value = self.evaluate(expression)
            except BrowserError:
                value = None
            if value:
                return value
            time.sleep(poll)
        return None

    def screenshot(self):
        data = self.call("Page.captureScreenshot", session=True, format="png")["data"]
        return base64.b64decode(data)

    def touch(self, kind, points):
        """kind: touchStart, touchMove or touchEnd; points: [(x, y, id), ...] in CSS pixels."""
        self.call("Input.dispatchTouchEvent", session=True, type=kind,
                  touchPoints=[{"x": x, "y": y, "id": i} for x, y, i in points])
