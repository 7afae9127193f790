#!/usr/bin/env python3
"""The web build's figures, measured in headless Chromium on this machine: download sizes,
navigation to the first frame and to a playable table, the browser's CPU at rest and while
dragging, memory, and a four-suit solve in the page. Usage: figures.py [BUILD_DIR]"""
import gzip
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_page import ROOT, GamePage, Server  # noqa: E402
from webdriver import Browser  # noqa: E402

BUILD = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build-web")
TICK = os.sysconf("SC_CLK_TCK")


def descendants(pid):
    out, todo = [], [pid]
    while todo:
        p = todo.pop()
        kids = []
        try:
            for task in os.listdir(f"/proc/{p}/task"):
                kids += open(f"/proc/{p}/task/{task}/children").read().split()
        except OSError:
            pass
        out += [int(k) for k in kids]
        todo += [int(k) for k in kids]
    return out


def cpu_seconds(pids):
    total = 0
    for p in pids:
        try:
            f = open(f"/proc/{p}/stat").read().rsplit(")", 1)[1].split()
            total += int(f[11]) + int(f[12])
        except OSError:
            pass
    return total / TICK


def rss_mb(pids):
    total = 0
    for p in pids:
        try:
            for line in open(f"/proc/{p}/status"):
                if line.startswith("VmRSS:"):
                    total += int(line.split()[1])
        except OSError:
            pass
    return total / 1024


def main():
    print("download (raw / gzip -9):")
    for f in ("tenfold.wasm", "tenfold.js", "tenfold.data", "tenfold.worker.js", "index.html",
              "tenfold-page.js", "sw.js"):
        data = open(os.path.join(BUILD, f), "rb").read()
        print(f"  {f:18} {len(data) / 1024:8.0f} KiB {len(gzip.compress(data, 9)) / 1024:8.0f} KiB")
    server = Server(BUILD)
    browser = Browser(width=540, height=960)
    page = GamePage(browser, server.url)
    try:
        # Once to install the service worker (the isolation reload), then timed as a return.
        page.open()
        page.until(lambda p: page.button("TutorialNext", p), 30, "the tutorial")
        while not page.button("TutorialDone"):
            page.press("TutorialNext")
            time.sleep(0.3)
        page.press("TutorialDone")
        time.sleep(1)
        for splash in (True, False):
            url = server.url + ("" if splash else "?no-splash")
            before = browser.js("return performance.timeOrigin")
            browser.js(f"setTimeout(() => location.href = {url!r}, 0)")
            browser.wait(f"return performance.timeOrigin != {before!r} && window.tenfold && "
                         "window.tenfold.firstFrameMs", 60, "the first frame")
            page.until(lambda p: page.button("NewGameBtn", p), 60, "a playable table", every=0.02)
            playable = browser.js("return performance.now()")
            first = browser.js("return window.tenfold.firstFrameMs")
            print(f"{'with' if splash else 'without'} the splash: first frame {first:.0f} ms, "
                  f"playable table {playable:.0f} ms after navigation")
        page.press("NewGameBtn")
        page.press("RandomShuffle")
        p = page.until(lambda p: p.get("rest") and sum(len(c["cards"]) for c in p["columns"])
                       == 54, 30, "the deal")
        pids = descendants(browser.driver.pid)
        print(f"({len(pids)} browser processes)")
        time.sleep(2)
        c0, t0 = cpu_seconds(pids), time.time()
        time.sleep(10)
        rest = (cpu_seconds(pids) - c0) / (time.time() - t0) * 100
        print(f"browser CPU at rest: {rest:.1f} % of a core (all its processes)")
        card = p["columns"][0]["cards"][-1]["at"]
        c0, t0 = cpu_seconds(pids), time.time()
        steps = [("move", card[0], card[1]), ("down",)]
        for i in range(100):
            x = 270 + 200 * ((i % 20) / 10 - 1 if (i // 20) % 2 else 1 - (i % 20) / 10)
            steps.append(("move", x, card[1] + 150, 100))
        steps.append(("up",))
        browser.pointer(steps)
        drag = (cpu_seconds(pids) - c0) / (time.time() - t0) * 100
        print(f"browser CPU while dragging: {drag:.1f} % of a core")
        heap = browser.js("return HEAP8.length / 1048576")
        print(f"memory: wasm heap {heap:.0f} MiB, browser processes' RSS {rss_mb(pids):.0f} MiB")
        page.at_rest()
        browser.js("window.tenfold.printed.length = 0")
        t = time.time()
        browser.js("Module._tenfold_solve(3, 42)")
        print(f"four-suit deal 42 solved in the page ({time.time() - t:.1f} s wall):")
        for line in browser.js("return window.tenfold.printed")[:3]:
            print("  " + line)
    finally:
        browser.close()
        server.close()
    desktop = os.path.join(ROOT, "build", "tenfold")
    if os.path.exists(desktop):
        out = subprocess.run([desktop, "--solve", "--level", "3", "--deal", "42"],
                             capture_output=True, text=True).stdout.splitlines()
        print("the same on the desktop:")
        for line in out[:2]:
            print("  " + line)


if __name__ == "__main__":
    main()
