"""The game in a page, seen and played as a person would: buttons pressed where they are
drawn, cards dragged and tapped with the pointer. What is on the screen is read from the
game's own description of it (Module._tenfold_probe), in the page's CSS pixels."""
import json
import os
import subprocess
import sys
import time

from webdriver import Browser

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


class Server:
    """scripts/web-serve on a free port of 127.0.0.1."""

    def __init__(self, folder):
        self.proc = subprocess.Popen([sys.executable, os.path.join(ROOT, "scripts", "web-serve"),
                                      folder, "0"], stdout=subprocess.PIPE, text=True)
        line = self.proc.stdout.readline()
        self.url = line.split(" at ", 1)[1].split()[0]

    def close(self):
        self.proc.terminate()
        self.proc.wait(10)


class GamePage:
    def __init__(self, browser: Browser, url):
        self.b = browser
        self.url = url

    # ---- reading
    def probe(self):
        text = self.b.js("return window.Module && Module._tenfold_probe ? "
                         "UTF8ToString(Module._tenfold_probe()) : '{}'")
        return json.loads(text or "{}")

    def until(self, test, timeout=30.0, what="the game", every=0.05):
        deadline = time.time() + timeout
        while True:
            p = self.probe()
            got = test(p)
            if got:
                return p
            if time.time() > deadline:
                raise TimeoutError(f"waited {timeout:.0f} s for {what}; the page shows: "
                                   f"{p.get('scene')} {[b['name'] for b in p.get('buttons', [])]}"
                                   f" {p.get('texts', [])[:12]}")
            time.sleep(every)

    def button(self, name, p=None):
        for b in (p or self.probe()).get("buttons", []):
            if b["name"] == name:
                return b["at"]
        return None

    def shows(self, text, p=None):
        return any(text in t for t in (p or self.probe()).get("texts", []))

    def columns(self, p=None):
        return [[(c["rank"], c["suit"], c["up"]) for c in col["cards"]]
                for col in (p or self.probe())["columns"]]

    def read_file(self, name):
        return self.b.js("try { return FS.readFile('/tenfold/' + arguments[0], "
                         "{encoding: 'utf8'}); } catch (e) { return null; }", name)

    def read_stored(self, name):
        """The file as the browser's database holds it (what a reload will find), or None."""
        return self.b.js_async("""const done = arguments[arguments.length - 1];
            const open = indexedDB.open('/tenfold');
            open.onerror = () => done(null);
            open.onsuccess = () => {
              const db = open.result;
              try {
                const get = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA')
                    .get('/tenfold/' + arguments[0]);
                get.onsuccess = () => {
                  const v = get.result;
                  done(v && v.contents ? new TextDecoder().decode(v.contents) : null);
                  db.close();
                };
                get.onerror = () => { done(null); db.close(); };
              } catch (e) { done(null); db.close(); }
            };""", name)

    # ---- doing
    def open(self):
        self.b.get(self.url)
        self.b.wait("return window.tenfold && window.tenfold.started", 60, "the game to start")

    def press(self, name, timeout=20.0, send=True):
        """A click on the button where it is drawn: straight there, no rest over it."""
        # Where it is once it stands still (windows and the dock slide in), as a person aims.
        last = [None]

        def still(p):
            at, before = self.button(name, p), last[0]
            last[0] = at
            return at is not None and before is not None and \
                abs(at[0] - before[0]) < 0.5 and abs(at[1] - before[1]) < 0.5
        self.until(still, timeout, f"button {name}", every=0.1)
        x, y = last[0]
        if not send:
            return
        self.b.pointer([("move", x, y), ("down",), ("pause", 30), ("up",)])

    def press_without_hover(self, name, timeout=20.0):
        """A click with no motion before it (a pen, a touch screen's mouse, a page that moved
        under a resting pointer): only a press and a release, where the button is."""
        self.press(name, timeout, send=False)
        x, y = self.button(name)
        self.b.js("""const c = Module.canvas, x = arguments[0], y = arguments[1];
            const at = {clientX: x, clientY: y, button: 0, bubbles: true};
            c.dispatchEvent(new MouseEvent('mousedown', at));
            setTimeout(() => document.dispatchEvent(new MouseEvent('mouseup', at)), 30);""", x, y)

    def tap(self, x, y, kind="mouse"):
        self.b.pointer([("move", x, y), ("down",), ("pause", 30), ("up",)], kind)

    def drag(self, start, end, ms=300, kind="mouse"):
        steps = [("move", start[0], start[1]), ("down",), ("pause", 50)]
        n = 6
        for i in range(1, n + 1):
            t = i / n
            steps.append(("move", start[0] + (end[0] - start[0]) * t,
                          start[1] + (end[1] - start[1]) * t, ms // n))
        steps += [("pause", 50), ("up",)]
        self.b.pointer(steps, kind)

    def at_rest(self, timeout=20.0):
        return self.until(lambda p: p.get("rest"), timeout, "the table to come to rest")

    def move_run(self, src, index, dst, p=None):
        """Drags the cards of column src from index onto column dst (0-based)."""
        p = p or self.probe()
        card = p["columns"][src]["cards"][index]["at"]
        target = p["columns"][dst]
        # Let go over the target column, at the height the grip has (mid-screen when the
        # target is long), as a player drops a run onto the column's end.
        cards = target["cards"]
        y = cards[-1]["at"][1] if cards else p["middle"]
        self.drag(card, (target["x"], y))

    def deal(self, p=None):
        x, y = (p or self.probe())["stock"]["at"]
        self.tap(x, y)

    def shot(self, folder, name):
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, name + ".png")
        try:
            self.b.screenshot(path)
        except Exception:
            return None
        return path
