#!/usr/bin/env python3
"""The browser edition against the native program, side by side in one run: chronons per second
of a run at Schrittweite 100 in the page against nerim-batch run with the same seed and settings,
and the time from navigation to the first painted board, on a desktop's view and a phone's.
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
FIRST_BOARD = "performance.getEntriesByName('nerim-first-board')[0].startTime"


def native_rate(chronons):
    arguments = [a for k, v in SETTINGS.items() for a in ("--" + k, v)]
    begin = time.perf_counter()
    subprocess.run([str(batch), "run", "--seed", str(SEED), "--chronons", str(chronons), *arguments,
                    "--csv", "/dev/null"], check=True)
    return chronons / (time.perf_counter() - begin)


def browser_rate(browser, site):
    page = browser.new_page()
    page.navigate(site.url(f"seed={SEED}&" + "&".join(f"{k}={v}" for k, v in SETTINGS.items())))
    nerim = Nerim(page)
    nerim.wait_started()
    first_board = page.evaluate(FIRST_BOARD)
    nerim.click("C3")
    nerim.type_into("Edit2", "100")
    nerim.press("F2")
    page.wait_for(f"{nerim.element('Button1')}.textContent === 'Stop (F2)'")
    time.sleep(0.5)
    first, begin = nerim.counters()["Chrononen"], time.perf_counter()
    time.sleep(SECONDS)
    last, end = nerim.counters()["Chrononen"], time.perf_counter()
    nerim.press("F2")
    page.close()
    return (last - first) / (end - begin), first_board


def first_board_on_a_phone(browser, site):
    """On a phone's view at twice its pixels, by touch, the board fitted to its width; a first
    visit, as a student's phone opens the link."""
    phone = next(screen for screen in SCREENS if screen[0] == "phone")
    nerim = open_on(browser, site.url(f"seed={SEED}"), *phone[1:], first_visit=True)
    board = nerim.page.evaluate(FIRST_BOARD)
    nerim.page.close()
    return board


def main():
    with Site(web_build / "site") as site, Browser() as browser:
        rates, boards = [], []
        for _ in range(3):
            rate, board = browser_rate(browser, site)
            rates.append(rate)
            boards.append(board)
        phone_board = statistics.median(first_board_on_a_phone(browser, site) for _ in range(3))
        browser_chronons = statistics.median(rates)
        native = statistics.median(native_rate(int(browser_chronons * 4) + 1000) for _ in range(3))
    ratio = browser_chronons / native
    first_board = statistics.median(boards)
    print(f"browser run: {browser_chronons:.0f} chronons/s, native batch: {native:.0f} chronons/s")
    print(f"browser run vs native batch: {ratio:.2f}")
    print(f"browser first board after: {first_board:.0f} ms")
    print(f"browser first board on a phone after: {phone_board:.0f} ms")
    return 0


if __name__ == "__main__":
    sys.exit(main())
