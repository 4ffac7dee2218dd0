#!/usr/bin/env python3
"""The browser edition against the native program, side by side in one run: chronons per second
of a run in the page at Schrittweite 100, where the model's own speed tells, and at Schrittweite 1,
where every chronon is painted, each against nerim-batch run with the same seed and settings; and
the time from navigation to the first painted board. Usage: web_bench.py BUILD_WEB NERIM_BATCH"""
import pathlib
import statistics
import subprocess
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests" / "web"))
from chromium import Browser  # noqa: E402
from page_parts import Nerim  # noqa: E402
from served_site import Site  # noqa: E402

web_build, batch = map(pathlib.Path, sys.argv[1:3])
# A long-lived ocean, so that neither run ends in an extinction.
SEED, SETTINGS = 5, {"fish-share": "30", "starve": "5"}
SECONDS = 3.0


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
    first_board = page.evaluate("performance.getEntriesByName('nerim-first-board')[0].startTime")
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
    return (last - first) / (end - begin), first_board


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
    first_board = statistics.median(boards)
    print(f"browser run: {browser_chronons[100]:.0f} chronons/s at interval 100, "
          f"{browser_chronons[1]:.0f} at interval 1; native batch: {native:.0f} chronons/s")
    print(f"browser run vs native batch: {browser_chronons[100] / native:.2f}")
    print(f"browser run at interval 1 vs native batch: {browser_chronons[1] / native:.2f}")
    print(f"browser first board after: {first_board:.0f} ms")
    return 0


if __name__ == "__main__":
    sys.exit(main())
