#!/usr/bin/env python3
"""The browser edition against the native program, side by side in one run: chronons per second
of a run in the page at Schrittweite 100, where the model's own speed tells, and at Schrittweite 1,
where every chronon is painted, each against nerim-batch run with the same seed and settings; the
time from navigation to the first painted board, on a desktop's view and on a phone's at a first
visit; and from a stroke's move on the board to its cells on the board's canvas.
Usage: web_bench.py BUILD_WEB NERIM_BATCH"""
import pathlib
import statistics
import subprocess
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests" / "web"))
from chromium import Browser  # noqa: E402
from page_parts import Nerim  # noqa: E402
from screens import SCREENS, open_on  # noqa: E402
from served_site import Site  # noqa: E402

web_build, batch = map(pathlib.Path, sys.argv[1:3])
# A long-lived ocean, so that neither run ends in an extinction.
SEED, SETTINGS = 5, {"fish-share": "30", "starve": "5"}
SECONDS = 3.0
FIRST_BOARD = "performance.getEntriesByName('nerim-first-board')"


def first_board(page):
    """When the first board went onto the canvas, in ms from navigation: at the browser's frame
    after the first update, so the counters may show it a moment before."""
    page.wait_for(FIRST_BOARD + ".length", what="the first board on the canvas")
    return page.evaluate(FIRST_BOARD + "[0].startTime")


def native_rate(chronons):
    arguments = [a for k, v in SETTINGS.items() for a in ("--" + k, v)]
    begin = time.perf_counter()
    subprocess.run([str(batch), "run", "--seed", str(SEED), "--chronons", str(chronons), *arguments,
                    "--csv", "/dev/null"], check=True)
    return chronons / (time.perf_counter() - begin)


def browser_rate(browser, site, interval):
    page = browser.new_page()
    page.navigate(site.url(f"seed={SEED}&" + "&".join(f"{k}={v}" for k, v in SETTINGS.items())))
    nerim = Nerim(page)
    nerim.wait_started()
    board = first_board(page)
    nerim.click("C3")
    nerim.type_into("Edit2", str(interval))
    nerim.press("F2")
    page.wait_for(f"{nerim.element('Button1')}.textContent === 'Stop (F2)'")
    time.sleep(0.5)
    first, begin = nerim.counters()["Chrononen"], time.perf_counter()
    time.sleep(SECONDS)
    last, end = nerim.counters()["Chrononen"], time.perf_counter()
    nerim.press("F2")
    page.close()
    return (last - first) / (end - begin), board


# Watches, from inside the page, for the board's pixel at (x, y) to take the fish's colour, and
# resolves to the time from the pointer move that reached its cell (the move's own time stamp, when
# the browser took it in) to the picture put on the board's canvas that shows it: the canvas's own
# putImageData is wrapped to look at each picture as it is put.
WATCH_STROKE = """(([x, y]) => new Promise(done => {
    const c = document.querySelector('[data-name="PB1"]'), g = c.getContext('2d');
    let moved = null;
    const listen = e => {
      if (moved === null && e.clientX - c.getBoundingClientRect().left >= x) moved = e.timeStamp;
    };
    c.addEventListener('pointermove', listen, {capture: true});
    g.putImageData = function (...picture) {
      CanvasRenderingContext2D.prototype.putImageData.apply(this, picture);
      const d = this.getImageData(x, y, 1, 1).data;
      if (moved === null || d[0] !== 64 || d[1] !== 64 || d[2] !== 255) return;
      delete g.putImageData;
      c.removeEventListener('pointermove', listen, {capture: true});
      done(performance.now() - moved);
    };
  }))"""


def stroke_to_screen(browser, site):
    """The median over strokes across rows of the board, each over water drawn there first."""
    page = browser.new_page()
    page.send("Emulation.setDeviceMetricsOverride",
              {"width": 805, "height": 900, "deviceScaleFactor": 1, "mobile": False})
    page.navigate(site.url(f"seed={SEED}"))
    nerim = Nerim(page)
    nerim.wait_started()
    nerim.press("F4")
    page.wait_for("document.querySelectorAll('.nerim-window')[1].getClientRects().length")
    board = page.evaluate("(r => [r.left, r.top])(document.querySelector('[data-name=\"PB1\"]')"
                          ".getBoundingClientRect())")
    tool = page.evaluate("(r => [r.left, r.top, r.right])(document.querySelectorAll('.nerim-window')[1]"
                         ".querySelector('.nerim-window-picture').getBoundingClientRect())")

    def mouse(kind, x, y, buttons):
        page.send("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": "left",
                                               "buttons": buttons, "clickCount": 1})

    def choose(k):
        width = (tool[2] - tool[0] - 32) // 3
        x, y = tool[0] + 8 + k * (width + 8) + width / 2, tool[1] + 26
        mouse("mousePressed", x, y, 1)
        mouse("mouseReleased", x, y, 0)

    def stroke(row):
        y = board[1] + 23 + (row - 1) * 7 + 4
        mouse("mousePressed", board[0] + 36, y, 1)
        mouse("mouseMoved", board[0] + 32 + 71 * 7 + 4, y, 1)
        mouse("mouseReleased", board[0] + 32 + 71 * 7 + 4, y, 0)

    times = []
    for row in range(5, 70, 4):
        choose(2)
        stroke(row)
        choose(0)
        watch = page.send("Runtime.evaluate", {"expression": WATCH_STROKE + f"([{32 + 71 * 7 + 4}, "
                                               f"{23 + (row - 1) * 7 + 4}])", "awaitPromise": False,
                                               "returnByValue": False})["result"]["objectId"]
        stroke(row)
        waited = page.send("Runtime.awaitPromise", {"promiseObjectId": watch, "returnByValue": True})
        times.append(waited["result"]["value"])
    page.close()
    print("stroke to screen in the page, each stroke:", " ".join(f"{t:.1f}" for t in times))
    return statistics.median(times)


def first_board_on_a_phone(browser, site):
    """On a phone's view at twice its pixels, by touch, the board fitted to its width; a first
    visit, as a student's phone opens the link."""
    phone = next(screen for screen in SCREENS if screen[0] == "phone")
    nerim = open_on(browser, site.url(f"seed={SEED}"), *phone[1:], first_visit=True)
    board = first_board(nerim.page)
    nerim.page.close()
    return board


def main():
    with Site(web_build / "site") as site, Browser() as browser:
        rates, boards = {1: [], 100: []}, []
        # The two intervals in turn, so that a busy spell of the machine weighs on both alike.
        for _ in range(3):
            for interval in rates:
                rate, board = browser_rate(browser, site, interval)
                rates[interval].append(rate)
                boards.append(board)
        browser_chronons = {interval: statistics.median(r) for interval, r in rates.items()}
        native = statistics.median(native_rate(int(browser_chronons[100] * 4) + 1000)
                                   for _ in range(3))
        stroke = stroke_to_screen(browser, site)
        phone_board = statistics.median(first_board_on_a_phone(browser, site) for _ in range(3))
    board = statistics.median(boards)
    print(f"browser run: {browser_chronons[100]:.0f} chronons/s at interval 100, "
          f"{browser_chronons[1]:.0f} at interval 1; native batch: {native:.0f} chronons/s")
    print(f"browser run vs native batch: {browser_chronons[100] / native:.2f}")
    print(f"browser run at interval 1 vs native batch: {browser_chronons[1] / native:.2f}")
    print(f"browser first board after: {board:.0f} ms")
    print(f"browser first board on a phone after: {phone_board:.0f} ms")
    print(f"stroke to screen: {stroke:.1f} ms in the page")
    return 0


if __name__ == "__main__":
    sys.exit(main())
