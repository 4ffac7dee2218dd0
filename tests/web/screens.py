"""The page on the screens a class has, by touch alone: a phone, a tablet, a laptop, a projector
and 4K, each seen whole without scrolling, the board crisp, the companion in view, and a run
started, stepped and stopped by taps; the site again with the network gone; the page in a course
page's frame."""
import json
import time

from page_parts import Nerim

# name, width, height, device scale, touch screen
SCREENS = [("phone", 375, 667, 2, True), ("tablet", 768, 1024, 1, True),
           ("laptop", 1366, 768, 1, False), ("projector", 1920, 1080, 1.5, False),
           ("4k", 3840, 2160, 1, False)]

FIRST_BOARD = {"Chrononen": 1, "Spielfeld": 72, "Fische": 2592, "Haie": 155}


def open_on(browser, url, width, height, scale, touch):
    page = browser.new_page()
    page.send("Emulation.setDeviceMetricsOverride",
              {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": touch})
    if touch:
        page.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    page.navigate(url)
    nerim = Nerim(page)
    nerim.wait_started()
    return nerim


def inside(rect, view, what):
    left, top, right, bottom = rect
    assert left >= 0 and top >= 0 and right <= view[0] and bottom <= view[1], \
        f"{what} {rect} outside the view {view}"


def view_of(page):
    """The view's size, and the page's extent, which is larger when the page scrolls."""
    return page.evaluate("(d => [d.clientWidth, d.clientHeight, d.scrollWidth, d.scrollHeight,"
                         " scrollX, scrollY, visualViewport.scale])(document.documentElement)")


def seen_whole(nerim, view):
    inside(nerim.rect("document.querySelector('.nerim-form')"), view, "the form")
    extent = view_of(nerim.page)
    assert extent[2] <= extent[0] and extent[3] <= extent[1] and extent[4:] == [0, 0, 1], \
        f"the page scrolls or is zoomed: {extent}"


def board_is_crisp(nerim):
    """Every grid line one width, every cell's centre a fish, a shark or water."""
    cells = nerim.board_cells()
    assert cells["lines"] == (73, 73), cells
    assert len(cells["across"]) == 1 and cells["across"] == cells["down"], cells
    assert cells["other"] == 0, cells
    return cells


def wait_for_text(nerim, name, text):
    nerim.page.wait_for(f"{nerim.element(name)}.textContent === {json.dumps(text)}",
                        what=f"{name} showing {text}")


def screens_by_touch_alone(browser, site, batch_rows, artifacts):
    failed = []
    for name, width, height, scale, touch in SCREENS:
        try:
            nerim = open_on(browser, site.url("seed=42&starve=4"), width, height, scale, touch)
            page = nerim.page
            view = [width, height]
            seen_whole(nerim, view)
            cells = board_is_crisp(nerim)
            shown = nerim.counters()
            assert (cells["fish"], cells["sharks"]) == (shown["Fische"], shown["Haie"]), (cells, shown)
            page.screenshot(str(artifacts / f"web-{name}.png"))
            nerim.tap_menu("Auswertung", "Populationsverlauf")
            page.wait_for("document.querySelector('.nerim-window').getClientRects().length",
                          what="the companion")
            inside(nerim.rect("document.querySelector('.nerim-window')"), view, "the companion")
            page.screenshot(str(artifacts / f"web-{name}-companion.png"))
            nerim.tap("document.querySelector('.nerim-window-close')")
            page.wait_for("document.querySelector('.nerim-window').hidden", what="the companion closed")
            # The first step shows the first chronon again, as on the desktop.
            nerim.tap(nerim.element("Button2"))
            nerim.tap(nerim.element("Button2"))
            page.wait_for("document.querySelectorAll('.nerim-label')[0].textContent === 'Chrononen 2'",
                          what="a step")
            nerim.tap(nerim.element("Button1"))
            wait_for_text(nerim, "Button1", "Stop (F2)")
            page.wait_for("document.querySelectorAll('.nerim-label')[0].textContent !== 'Chrononen 2'",
                          what="the run")
            nerim.tap(nerim.element("Button1"))
            wait_for_text(nerim, "Button1", "Simulation (F2)")
            stopped = nerim.counters()
            _, rows = batch_rows(42, stopped["Chrononen"], "--starve", "4")
            assert (stopped["Fische"], stopped["Haie"]) == rows[stopped["Chrononen"]], \
                (stopped, rows[stopped["Chrononen"]])
            seen_whole(nerim, view)
            page.close()
        except Exception as error:
            failed.append(f"{name}: {error!r}")
    assert not failed, "\n".join(failed)
