"""A small WebDriver client (the HTTP protocol chromedriver speaks), on the standard library
alone: enough to start headless Chromium, load a page, run script in it, move the pointer and
take screenshots."""
import base64
import json
import os
import shutil
import socket
import subprocess
import tempfile
import time
import urllib.error
import urllib.request


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def find_chromium():
    for name in (os.environ.get("CHROMIUM"), "chromium", "chromium-browser", "google-chrome"):
        if name and shutil.which(name):
            return shutil.which(name)
    raise SystemExit("no chromium found on PATH (set CHROMIUM)")


class WebDriverError(RuntimeError):
    pass


class Browser:
    """Headless Chromium through chromedriver, in a new empty profile."""

    def __init__(self, width=540, height=960, scale=1.0, touch=False):
        self.port = free_port()
        driver = shutil.which("chromedriver") or "/usr/bin/chromedriver"
        self.driver = subprocess.Popen([driver, f"--port={self.port}"],
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.profile = tempfile.mkdtemp(prefix="tenfold-chromium-")
        self.base = f"http://127.0.0.1:{self.port}"
        deadline = time.time() + 20
        while True:
            try:
                self._call("GET", "/status")
                break
            except (OSError, WebDriverError):
                if time.time() > deadline:
                    raise
                time.sleep(0.1)
        args = ["--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--autoplay-policy=no-user-gesture-required",
                f"--user-data-dir={self.profile}", f"--window-size={width},{height}",
                f"--force-device-scale-factor={scale}", "--enable-unsafe-swiftshader"]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            args.append("--no-sandbox")
        if touch:
            args.append("--touch-events=enabled")
        caps = {"capabilities": {"alwaysMatch": {"goog:chromeOptions": {
            "binary": find_chromium(), "args": args,
            "prefs": {"download.default_directory": self.profile + "/downloads"}}}}}
        self.session = self._call("POST", "/session", caps)["sessionId"]

    def _call(self, method, path, body=None):
        data = json.dumps(body).encode() if body is not None else None
        req = urllib.request.Request(self.base + path, data=data, method=method,
                                     headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(req, timeout=120) as r:
                out = json.loads(r.read() or b"{}")
        except urllib.error.HTTPError as e:
            raise WebDriverError(e.read().decode(errors="replace")) from None
        return out.get("value")

    def cmd(self, method, path, body=None):
        return self._call(method, f"/session/{self.session}{path}", body)

    def get(self, url):
        self.cmd("POST", "/url", {"url": url})

    def refresh(self):
        self.cmd("POST", "/refresh", {})

    def js(self, script, *args):
        return self.cmd("POST", "/execute/sync", {"script": script, "args": list(args)})

    def js_async(self, script, *args):
        return self.cmd("POST", "/execute/async", {"script": script, "args": list(args)})

    def wait(self, script, timeout=30.0, what="the page", every=0.05):
        deadline = time.time() + timeout
        while True:
            value = self.js(script)
            if value:
                return value
            if time.time() > deadline:
                raise TimeoutError(f"waited {timeout:.0f} s for {what}")
            time.sleep(every)

    def pointer(self, steps, kind="mouse"):
        """Runs pointer actions: a list of ("move", x, y, ms) / ("down",) / ("up",) /
        ("pause", ms), in CSS pixels of the viewport."""
        actions = []
        for s in steps:
            if s[0] == "move":
                actions.append({"type": "pointerMove", "x": int(round(s[1])),
                                "y": int(round(s[2])), "duration": s[3] if len(s) > 3 else 0,
                                "origin": "viewport"})
            elif s[0] == "down":
                actions.append({"type": "pointerDown", "button": 0})
            elif s[0] == "up":
                actions.append({"type": "pointerUp", "button": 0})
            elif s[0] == "pause":
                actions.append({"type": "pause", "duration": s[1]})
        self.cmd("POST", "/actions", {"actions": [{
            "type": "pointer", "id": kind, "parameters": {"pointerType": kind},
            "actions": actions}]})
        self.cmd("DELETE", "/actions")

    def keys(self, text):
        actions = []
        for ch in text:
            actions += [{"type": "keyDown", "value": ch}, {"type": "keyUp", "value": ch}]
        self.cmd("POST", "/actions", {"actions": [{"type": "key", "id": "keyboard",
                                                    "actions": actions}]})

    def screenshot(self, path):
        png = base64.b64decode(self.cmd("GET", "/screenshot"))
        with open(path, "wb") as f:
            f.write(png)

    def logs(self):
        try:
            return self._call("POST", f"/session/{self.session}/se/log", {"type": "browser"})
        except WebDriverError:
            return []

    def close(self):
        try:
            self._call("DELETE", f"/session/{self.session}")
        except Exception:
            pass
        self.driver.terminate()
        try:
            self.driver.wait(10)
        except subprocess.TimeoutExpired:
            self.driver.kill()
        shutil.rmtree(self.profile, ignore_errors=True)
