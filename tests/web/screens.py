"""The page on the screens a class has, by touch alone: a phone, a tablet, a laptop, a projector
and 4K, each seen whole without scrolling, the board crisp, the companion in view, and a run
started, stepped and stopped by taps; the site installable and opened again with the network
gone; the page in a course page's frame, as the README shows it."""
import json
import pathlib
import re
import shutil
import tempfile
import time

from page_parts import Nerim
from served_site import Site

README = pathlib.Path(__file__).resolve().parent.parent.parent / "README.md"

# name, width, height, device scale, touch screen
SCREENS = [("phone", 375, 667, 2, True), ("tablet", 768, 1024, 1, True),
           ("laptop", 1366, 768, 1, False), ("projector", 1920, 1080, 1.5, False),
           ("4k", 3840, 2160, 1, False)]

FIRST_BOARD = {"Chrononen": 1, "Spielfeld": 72, "Fische": 2592, "Haie": 155}


def open_on(browser, url, width, height, scale, touch, first_visit=False):
    page = browser.new_page(first_visit)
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
    # Once the board is drawn for the view's device pixels, one to one.
    nerim.page.wait_for(f"(c => Math.abs(c.getBoundingClientRect().width * devicePixelRatio - c.width)"
                        f" < 0.05)({nerim.element('PB1')})", what="the board in device pixels")
    cells = nerim.board_cells()
    assert cells["lines"] == (73, 73), cells
    assert len(cells["across"]) == 1 and cells["across"] == cells["down"], cells
    assert cells["other"] == 0, cells
    return cells


def wait_for_text(nerim, name, text):
    nerim.page.wait_for(f"{nerim.element(name)}.textContent === {json.dumps(text)}",
                        what=f"{name} showing {text}")


def moved_and_sized_by_a_finger(nerim, companion, placed, view):
    """The companion follows a finger on its title bar and on its grip, and a finger that leaves
    it off the view finds it back whole inside."""
    title, grip = f"{companion}.querySelector('.nerim-window-title')", \
        f"{companion}.querySelector('.nerim-window-grip')"
    # Towards the middle of the view, where it stays whole.
    dx = -20 if placed[0] > 40 else 20
    dy = 10 if placed[3] + 20 < view[1] else -10
    nerim.swipe(title, dx, dy, at=(0.3, 0.5))
    nerim.page.wait_for(f"Math.abs({companion}.getBoundingClientRect().top - {placed[1] + dy}) < 1.5",
                        what="the companion moved by the finger")
    moved = nerim.rect(companion)
    assert abs(moved[0] - (placed[0] + dx)) < 1.5, (placed, moved)
    nerim.swipe(grip, -12, -8)
    nerim.page.wait_for(f"Math.abs({companion}.getBoundingClientRect().right - {moved[2] - 12}) < 1.5",
                        what="the companion sized by the finger")
    assert abs(nerim.rect(companion)[3] - (moved[3] - 8)) < 1.5, (moved, nerim.rect(companion))
    # To the view's bottom left corner, which leaves most of the window outside.
    left, top, right, bottom = nerim.rect(title)
    nerim.swipe(title, 1 - (left + 0.3 * (right - left)), view[1] - 1 - (top + bottom) / 2,
                at=(0.3, 0.5))
    nerim.page.wait_for(f"(r => r.left >= 0 && r.bottom <= {view[1]})({companion}.getBoundingClientRect())",
                        what="the companion back in view")
    inside(nerim.rect(companion), view, "the companion dragged off the view")


def turned(nerim, width, height, scale, shot):
    """Turned on its side, the device shows the form whole again, fitted anew, with the
    companion, and the board as crisp."""
    page = nerim.page
    before = nerim.rect("document.querySelector('.nerim-form')")
    nerim.tap_menu("Auswertung", "Populationsverlauf")
    page.wait_for("document.querySelector('.nerim-window').getClientRects().length",
                  what="the companion")
    page.send("Emulation.setDeviceMetricsOverride",
              {"width": height, "height": width, "deviceScaleFactor": scale, "mobile": True,
               "screenOrientation": {"type": "landscapePrimary", "angle": 90}})
    page.wait_for(f"document.querySelector('.nerim-form').getBoundingClientRect().width !== "
                  f"{before[2] - before[0]}", what="the form fitted to the turned view")
    view = [height, width]
    page.wait_for(f"(r => r.right <= {view[0]} && r.bottom <= {view[1]})"
                  "(document.querySelector('.nerim-window').getBoundingClientRect())",
                  what="the companion in the turned view")
    seen_whole(nerim, view)
    inside(nerim.rect("document.querySelector('.nerim-window')"), view, "the companion")
    page.screenshot(str(shot))
    nerim.tap("document.querySelector('.nerim-window-close')")
    page.wait_for("document.querySelector('.nerim-window').hidden", what="the companion closed")
    board_is_crisp(nerim)


def screens_by_touch_alone(browser, site, batch_rows, artifacts):
    failed = []
    for name, width, height, scale, touch in SCREENS:
        try:
            nerim = open_on(browser, site.url("seed=42&starve=4"), width, height, scale, touch)
            page = nerim.page
            view = [width, height]
            seen_whole(nerim, view)
            # What a touch screen's keyboard opens with, for every field: its digits.
            modes = page.evaluate("Array.from(document.querySelectorAll('.nerim-edit'), e => e.inputMode)")
            assert modes and set(modes) == {"numeric"}, modes
            cells = board_is_crisp(nerim)
            shown = nerim.counters()
            assert (cells["fish"], cells["sharks"]) == (shown["Fische"], shown["Haie"]), (cells, shown)
            page.screenshot(str(artifacts / f"web-{name}.png"))
            nerim.tap_menu("Auswertung", "Populationsverlauf")
            page.wait_for("document.querySelector('.nerim-window').getClientRects().length",
                          what="the companion")
            companion = "document.querySelector('.nerim-window')"
            placed = nerim.rect(companion)
            inside(placed, view, "the companion")
            page.screenshot(str(artifacts / f"web-{name}-companion.png"))
            moved_and_sized_by_a_finger(nerim, companion, placed, view)
            nerim.tap("document.querySelector('.nerim-window-close')")
            page.wait_for("document.querySelector('.nerim-window').hidden", what="the companion closed")
            # The up-down and a check box by taps: Schrittweite up and down again, no extinction
            # stop.
            nerim.tap(f"{nerim.element('UpDown2')}.firstChild")
            page.wait_for(f"{nerim.element('Edit2')}.value === '2'", what="Schrittweite 2")
            nerim.tap(f"{nerim.element('UpDown2')}.lastChild")
            page.wait_for(f"{nerim.element('Edit2')}.value === '1'", what="Schrittweite 1 again")
            nerim.tap(f"{nerim.element('C3')}.firstChild")
            page.wait_for(f"!{nerim.element('C3')}.firstChild.checked", what="the check box cleared")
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
            if touch:
                turned(nerim, width, height, scale, artifacts / f"web-{name}-turned.png")
            page.close()
        except Exception as error:
            failed.append(f"{name}: {error!r}")
    assert not failed, "\n".join(failed)


KEPT = "caches.keys()"


def a_new_build_replaces_the_kept_files(nerim, folder):
    """A build with another style names another cache; the browser's next look at the worker
    brings the new one, which keeps the new files and drops the old cache."""
    page = nerim.page
    page.wait_for("navigator.serviceWorker.controller.state === 'activated'", what="the worker active")
    old = page.evaluate(KEPT, await_promise=True)
    assert len(old) == 1 and old[0].startswith("nerim-"), old
    (folder / "page.css").write_text((folder / "page.css").read_text() + "/* neu gebaut */\n")
    worker = (folder / "sw.js").read_text()
    assert old[0] in worker, "the worker does not name its cache"
    (folder / "sw.js").write_text(worker.replace(old[0], old[0][:-4] + "neu0"))
    new = [old[0][:-4] + "neu0"]
    deadline = time.monotonic() + 20
    while page.evaluate(KEPT, await_promise=True) != new:
        assert time.monotonic() < deadline, \
            f"the new build's cache is not alone: {page.evaluate(KEPT, await_promise=True)}"
        # What the browser does on a visit now and then, without waiting for its day to come.
        page.evaluate("navigator.serviceWorker.getRegistration().then(r => r.update())",
                      await_promise=True)
        time.sleep(0.5)
    style = page.evaluate("fetch('page.css').then(r => r.text())", await_promise=True)
    assert style.endswith("/* neu gebaut */\n"), style[-80:]


def installed_site_opens_without_the_network(browser, site_folder, own_origins):
    """Once its worker keeps the site, the page opens with the server gone and the network off,
    showing the same board; the browser finds the site installable, its icons among it; a new
    build's worker replaces the kept files; and all of it stays within a megabyte."""
    size = sum(f.stat().st_size for f in pathlib.Path(site_folder).iterdir())
    assert size <= 1_000_000, f"the site has {size} bytes"
    folder = pathlib.Path(tempfile.mkdtemp(prefix="nerim-site-")) / "site"
    shutil.copytree(site_folder, folder)
    with Site(folder) as site:
        own_origins.append(site.origin)
        nerim = open_on(browser, site.url("seed=42&starve=4"), 1366, 768, 1, False)
        page = nerim.page
        page.wait_for("navigator.serviceWorker.controller", what="the service worker")
        errors = page.send("Page.getInstallabilityErrors")["installabilityErrors"]
        assert not errors, errors
        manifest = page.send("Page.getAppManifest")
        assert not manifest["errors"] and manifest["url"] == site.origin + "/manifest.webmanifest", \
            manifest
        icons = page.evaluate("""Promise.all(['icon-192.png', 'icon-512.png', 'icon-maskable-512.png']
            .map(name => new Promise(done => { const i = new Image();
              i.onload = () => done([i.naturalWidth, i.naturalHeight]); i.onerror = () => done(null);
              i.src = name; })))""", await_promise=True)
        assert icons == [[192, 192], [512, 512], [512, 512]], icons
        a_new_build_replaces_the_kept_files(nerim, folder)
        before = (nerim.counters(), nerim.board_signature())
    page.send("Network.emulateNetworkConditions",
              {"offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
    page.send("Page.reload", {"ignoreCache": True})
    page.wait_for("document.readyState === 'complete'", what="the page again")
    nerim.wait_started()
    assert (nerim.counters(), nerim.board_signature()) == before, (nerim.counters(), before)
    page.close()


def course_snippet():
    """The iframe the README offers for a course page."""
    section = README.read_text(encoding="utf-8").split("## Im Browser", 1)[1].split("\n## ", 1)[0]
    snippet = re.search(r"<iframe [^>]*></iframe>", section)
    assert snippet, "the README shows no iframe for a course page"
    return snippet.group(0)


def page_in_a_course_frame_fits_and_replays_its_link(browser, site_folder, own_origins, batch_rows,
                                                     artifacts):
    snippet = course_snippet()
    link = re.search(r'src="[^"]*/(index\.html\?[^"]*)"', snippet)
    assert link and 'width="800"' in snippet and 'height="600"' in snippet, snippet
    course = ("<!DOCTYPE html><html lang=\"de\"><head><meta charset=\"utf-8\"><title>Kurs</title>"
              "</head><body><h1>Räuber und Beute</h1>"
              + snippet.replace(link.group(0), f'src="{link.group(1)}"') + "</body></html>")
    with Site(site_folder, {"/kurs.html": course.encode()}) as site:
        own_origins.append(site.origin)
        page = browser.new_page()
        page.navigate(site.origin + "/kurs.html")
        # Page.navigate returns before the course page is parsed, when there is no iframe yet to
        # look into; the page's load event waits for its frame's.
        page.wait_for("location.pathname === '/kurs.html' && document.readyState === 'complete'",
                      what="the course page and its frame")
        frame = "document.querySelector('iframe').contentWindow"
        page.wait_for(f"{frame}.document.querySelectorAll('.nerim-label').length > 3 && "
                      f"/^Fische \\d+$/.test({frame}.document.querySelectorAll('.nerim-label')[2]"
                      ".textContent)", what="the first board in the frame")
        seen = page.evaluate(f"""(w => {{ const d = w.document.documentElement,
            f = w.document.querySelector('.nerim-form').getBoundingClientRect();
            return {{view: [d.clientWidth, d.clientHeight, d.scrollWidth, d.scrollHeight],
                     form: [f.left, f.top, f.right, f.bottom], search: w.location.search,
                     counters: Array.from(w.document.querySelectorAll('.nerim-label')).slice(0, 4)
                         .map(e => e.textContent)}}; }})({frame})""")
        view = seen["view"]
        assert view[:2] == [800, 600] or view[:2] == [798, 598], seen
        assert view[2] <= view[0] and view[3] <= view[1], f"the frame scrolls: {seen}"
        inside(seen["form"], view[:2], "the form in the frame")
        assert seen["form"][2] - seen["form"][0] > 700, f"the form does not fill the frame: {seen}"
        counters = {t.split(" ")[0]: int(t.split(" ")[1]) for t in seen["counters"]}
        settings = dict(p.split("=", 1) for p in link.group(1).split("?", 1)[1].split("&"))
        _, rows = batch_rows(int(settings.pop("seed")), 1,
                             *[a for k, v in settings.items() for a in ("--" + k, v)])
        assert (counters["Fische"], counters["Haie"]) == rows[1], (counters, rows[1])
        assert seen["search"].startswith(f"?seed={link.group(1).split('seed=')[1].split('&')[0]}&"), seen
        page.screenshot(str(artifacts / "web-course-page.png"))
        page.close()
