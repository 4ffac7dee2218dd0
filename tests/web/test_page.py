#!/usr/bin/env python3
"""The browser edition in headless Chromium, all cases in one browser: the site served from this
machine and nerim.html opened from disk, each case in a page of its own, compared with nerim-batch
run where the page shows a run. Usage: test_page.py BUILD_WEB NERIM_BATCH ARTIFACTS CHART_CHECK,
the last the program that judges the chart's layout at a size as the desktop's test does."""
import csv
import json
import io
import os
import pathlib
import subprocess
import sys
import tempfile
import time
import traceback
import urllib.parse

from chromium import Browser
from npz import npz_array, read_npz_bytes
from page_parts import Nerim
from png import read_png
import ocean_files
import page_look
import screen_sizes
import screens
from served_site import Site

web_build, batch, artifacts, chart_check = map(pathlib.Path, sys.argv[1:5])


def batch_rows(seed, chronons, *settings):
    out = subprocess.run([str(batch), "run", "--seed", str(seed), "--chronons", str(chronons),
                          *settings], check=True, capture_output=True, text=True).stdout
    return out, {int(r["chronon"]): (int(r["fish"]), int(r["sharks"]))
                 for r in csv.DictReader(io.StringIO(out))}


# A view the form fits at its own size, one pixel of the window to one of the page.
AT_ITS_OWN_SIZE = (805, 900)


def open_nerim(browser, url, view=None, device_scale=1):
    page = browser.new_page()
    if view:
        page.send("Emulation.setDeviceMetricsOverride",
                  {"width": view[0], "height": view[1], "deviceScaleFactor": device_scale,
                   "mobile": False})
    page.navigate(url)
    nerim = Nerim(page)
    nerim.wait_started()
    return nerim


def first_board_agrees_with_its_census(browser, site):
    nerim = open_nerim(browser, site.url("seed=42"))
    assert nerim.counters() == {"Chrononen": 1, "Spielfeld": 72, "Fische": 2592, "Haie": 155}
    assert nerim.page.evaluate("document.title") == "Nerim-Simulation"
    # As the screen shows it: every cell's centre in the colour of what lives there.
    cells = nerim.board_cells()
    assert (cells["fish"], cells["sharks"], cells["other"]) == (2592, 155, 0), cells
    assert cells["lines"] == (73, 73) and len(cells["across"]) == 1, cells
    nerim.page.screenshot(str(artifacts / "web-first-board.png"))


def steps_show_the_batch_rows(browser, site):
    _, rows = batch_rows(42, 5)
    nerim = open_nerim(browser, site.url("seed=42"))
    step(nerim, 3)
    shown = nerim.counters()
    assert (shown["Fische"], shown["Haie"]) == rows[3], (shown, rows[3])


def f2_runs_and_stops(browser, site):
    nerim = open_nerim(browser, site.url("seed=42&starve=4"))
    nerim.press("F2")
    nerim.page.wait_for("document.querySelectorAll('.nerim-label')[0].textContent !== 'Chrononen 1'")
    assert nerim.text_of("Button1") == "Stop (F2)"
    nerim.press("F2")
    nerim.page.wait_for(f"{nerim.element('Button1')}.textContent === 'Simulation (F2)'")
    stopped = nerim.counters()["Chrononen"]
    time.sleep(0.3)
    assert nerim.counters()["Chrononen"] == stopped
    _, rows = batch_rows(42, stopped, "--starve", "4")
    shown = nerim.counters()
    assert (shown["Fische"], shown["Haie"]) == rows[stopped], (shown, rows[stopped])


def chronons_in(nerim, seconds):
    nerim.press("F2")
    nerim.page.wait_for(f"{nerim.element('Button1')}.textContent === 'Stop (F2)'")
    first = nerim.counters()["Chrononen"]
    time.sleep(seconds)
    last = nerim.counters()["Chrononen"]
    nerim.press("F2")
    nerim.page.wait_for(f"{nerim.element('Button1')}.textContent === 'Simulation (F2)'")
    return last - first


def wider_steps_run_faster(browser, site):
    nerim = open_nerim(browser, site.url("seed=5&fish-share=30&starve=5"))
    nerim.click("C3")  # no extinction stop, so that neither run ends early
    every = chronons_in(nerim, 1.0)
    nerim.type_into("Edit2", "100")
    hundredth = chronons_in(nerim, 1.0)
    assert hundredth > every > 0, (every, hundredth)
    print(f"  chronons in a second: Schrittweite 1 {every}, 100 {hundredth}")


# Counts the pictures the board's canvas takes, noting the count at every display frame.
PICTURES_PER_FRAME = """(() => {
    window.nerimPictures = {taken: 0, atFrames: []};
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...args) {
      if (this.canvas.dataset.name === 'PB1') ++nerimPictures.taken;
      return put.apply(this, args);
    };
    const frame = () => { nerimPictures.atFrames.push(nerimPictures.taken); requestAnimationFrame(frame); };
    requestAnimationFrame(frame);
})()"""


def a_run_shows_one_picture_a_frame_and_stops_on_the_last(browser, site):
    """At Schrittweite 1 every chronon is computed, but the board takes at most one picture a
    display frame; after Stop the screen shows the chronon the counters show, nerim-batch's."""
    nerim = open_nerim(browser, site.url("seed=5&fish-share=30&starve=5"))
    nerim.click("C3")
    nerim.page.evaluate(PICTURES_PER_FRAME)
    chronons = chronons_in(nerim, 1.0)
    at_frames = nerim.page.evaluate("nerimPictures.atFrames")
    per_frame = [later - earlier for earlier, later in zip(at_frames, at_frames[1:])]
    assert len(per_frame) > 20 and max(per_frame) <= 1, per_frame
    assert chronons > 10 * at_frames[-1], (chronons, at_frames[-1])
    shown = nerim.counters()
    _, rows = batch_rows(5, shown["Chrononen"], "--fish-share", "30", "--starve", "5")
    assert (shown["Fische"], shown["Haie"]) == rows[shown["Chrononen"]], shown
    cells = nerim.board_cells()
    assert (cells["fish"], cells["sharks"], cells["other"]) == (shown["Fische"], shown["Haie"], 0), \
        (cells, shown)


def bad_delay_brings_the_error_box(browser, site):
    nerim = open_nerim(browser, site.url("seed=42"))
    before = (nerim.counters(), nerim.board_signature())
    nerim.type_into("Edit1", "abc")
    nerim.page.wait_for("document.querySelector('dialog[open]')", what="the error box")
    assert nerim.dialog_text() == "'abc' is not a valid integer value.", nerim.dialog_text()
    assert nerim.page.evaluate("document.querySelector('dialog[open] .nerim-dialog-title').textContent") == "Nerim"
    nerim.press("F2")  # the page under the box takes no keys
    nerim.page.evaluate("document.querySelector('dialog[open] button').click()")
    nerim.page.wait_for("!document.querySelector('dialog[open]')")
    assert (nerim.counters(), nerim.board_signature()) == before
    assert nerim.text_of("Button1") == "Simulation (F2)"


def step(nerim, count):
    """Single steps from the first board; the counters then show chronon count."""
    for _ in range(count):
        nerim.press(" ")
    nerim.page.wait_for(
        f"document.querySelectorAll('.nerim-label')[0].textContent === 'Chrononen {count}'")


def download(browser, nerim, item, name):
    """What the "Auswertung" item saves, as the browser downloads it."""
    folder = tempfile.mkdtemp(prefix="nerim-downloads-")
    browser.send("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": folder})
    nerim.menu("Auswertung", item)
    saved = pathlib.Path(folder, name)
    deadline = time.monotonic() + 10
    while not saved.exists() and time.monotonic() < deadline:
        time.sleep(0.05)
    return saved.read_bytes()


def saved_history_is_the_batch_csv(browser, site):
    nerim = open_nerim(browser, site.url("seed=42"))
    step(nerim, 6)
    text = download(browser, nerim, "Verlauf speichern…", "nerim-42.csv").decode()
    rows = text.count("\n") - 1
    expected, _ = batch_rows(42, rows)
    # As on the desktop, the closing menu's repaint shows the chronon the last step computed, and
    # the history ends where the counters stand.
    shown = nerim.counters()["Chrononen"]
    assert rows == shown == 7 and text == expected, (rows, shown, text[:200], expected[:200])


def seed_dialog_link_reopens_the_same_board(browser, site):
    nerim = open_nerim(browser, site.url())
    nerim.menu("Auswertung", "Neustart mit Startwert…")
    nerim.page.wait_for("document.querySelector('dialog[open] input')")
    nerim.page.evaluate("(i => { i.value = '7'; })(document.querySelector('dialog[open] input'))")
    nerim.page.evaluate("document.querySelector('dialog[open] button[value=ok]').click()")
    nerim.page.wait_for("location.search.startsWith('?seed=7&')")
    address = nerim.page.evaluate("location.href")
    shown = (nerim.counters(), nerim.board_signature())
    again = open_nerim(browser, address)
    assert (again.counters(), again.board_signature()) == shown
    query = dict(urllib.parse.parse_qsl(urllib.parse.urlparse(address).query, keep_blank_values=True))
    _, rows = batch_rows(7, 1, *[a for k, v in query.items() if k != "seed" for a in ("--" + k, v)])
    assert (shown[0]["Fische"], shown[0]["Haie"]) == rows[1]


def escape_ends_the_program(browser, site):
    nerim = open_nerim(browser, site.url("seed=42"))
    nerim.press("F2")
    nerim.press("Escape")
    nerim.page.wait_for("document.querySelector('.nerim-ended-note')", what="the end note")
    assert nerim.page.evaluate("document.querySelector('.nerim-ended-note p').textContent") == "Nerim ist beendet."
    assert nerim.page.evaluate("Array.from(document.querySelectorAll('.nerim-ended input, .nerim-ended button')).every(e => e.disabled)")
    nerim.page.evaluate("document.querySelector('.nerim-ended-note button').click()")
    Nerim(nerim.page).wait_started()


def a_start_queued_behind_the_end_begins_no_run(browser, site):
    nerim = open_nerim(browser, site.url("seed=42"))
    nerim.press("F2")
    nerim.page.wait_for(f"{nerim.element('Button1')}.textContent === 'Stop (F2)'")
    # One task queues both keys while the run waits for its next frame.
    nerim.page.evaluate("['Escape', 'F2'].forEach(k => (document.activeElement || document.body)"
                        ".dispatchEvent(new KeyboardEvent('keydown', {key: k, bubbles: true})))")
    nerim.page.wait_for("document.querySelector('.nerim-ended-note')", what="the end note")


def bad_link_is_refused_with_a_message(browser, site):
    page = browser.new_page()
    page.navigate(site.url("seed=42&starve=x"))
    page.wait_for("document.querySelector('dialog[open]')")
    text = page.evaluate("document.querySelector('dialog[open] .nerim-dialog-text').textContent")
    assert text.startswith('Der Link ist fehlerhaft: "starve=x"'), text


def board_cells(nerim, size):
    """Each cell's colour at the middle of its inside, row after row: f fish, s shark, w water, ?
    anything else; the cells of size (520 // size) pixels centred in the 569 x 550 board, framed
    by lines from 4 pixels on; and whether the panel's white lies all around the board."""
    nerim.page.next_frame()
    return nerim.page.evaluate("""(([n, cell]) => {
        const c = document.querySelector('[data-name="PB1"]');
        const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
        const lines = cell >= 4 ? 1 : 0;
        const left = Math.trunc((569 - n * cell) / 2), top = Math.trunc((550 - n * cell) / 2);
        const at = (x, y) => { const k = 4 * (y * c.width + x); return [d[k], d[k + 1], d[k + 2]]; };
        const kind = ([r, g, b]) => r === 64 && g === 64 && b === 255 ? 'f' :
            r === 208 && g === 0 && b === 0 ? 's' : r === 255 && g === 255 && b === 255 ? 'w' : '?';
        let cells = '';
        const middle = Math.trunc((lines + cell - 1) / 2);
        for (let j = 0; j < n; ++j)
          for (let i = 0; i < n; ++i) cells += kind(at(left + i * cell + middle, top + j * cell + middle));
        const side = n * cell + lines;
        const white = [at(left - 1, top), at(left + side, top), at(left, top - 1), at(left, top + side)]
            .every(p => kind(p) === 'w');
        return [cells, white, c.width, c.height]; })""" + f"([{size}, {520 // size}])")


def expect_board_shows(nerim, snapshot):
    """Every cell of the board shows the creature of the snapshot's ocean, framed by white."""
    (size, _), fish = read_npz_bytes(snapshot, "fish")
    _, sharks = read_npz_bytes(snapshot, "sharks")
    expected = "".join("f" if f else "s" if s else "w" for f, s in zip(fish, sharks))
    cells, white, width, height = board_cells(nerim, size)
    assert nerim.counters()["Spielfeld"] == size and (width, height) == (569, 550), \
        (size, nerim.counters(), width, height)
    wrong = [k for k in range(len(expected)) if cells[k] != expected[k]]
    assert not wrong, f"size {size}: {len(wrong)} cells differ, the first ({wrong[0] % size + 1}, " \
                      f"{wrong[0] // size + 1}) shows {cells[wrong[0]]}, not {expected[wrong[0]]}"
    assert white, f"size {size}: the board is not framed by the panel's white"


def dropped_oceans_of_other_sizes_refit_the_board(browser, site):
    """Oceans nerim-batch saved, dropped one after another on a page of 72, each show whole at
    their own size, with nothing left of the board before."""
    folder = pathlib.Path(tempfile.mkdtemp(prefix="nerim-dropped-"))
    nerim = open_nerim(browser, site.url("seed=42"), AT_ITS_OWN_SIZE)
    for size in (257, 5, 100):
        saved = folder / f"ocean-{size}.npz"
        batch_rows(9, 3, "--size", str(size), "--save", str(saved))
        ocean_files.drop(nerim, saved)
        nerim.page.wait_for("document.querySelectorAll('.nerim-label')[1].textContent === "
                            f"'Spielfeld {size}'", what=f"Spielfeld {size}")
        ocean_files.chronon_shown(nerim, 4)
        expect_board_shows(nerim, saved)
    nerim.page.close()


def any_size_shows_the_batch_ocean(browser, site):
    """Each size from one cell to the largest the board shows: the counters are nerim-batch's rows
    of the same start, every cell shows the creature of nerim-batch's ocean at that chronon, and
    the link names the size, so that it opens the same board again."""
    folder = pathlib.Path(tempfile.mkdtemp(prefix="nerim-sizes-"))
    presses = 3
    for size in (1, 5, 100, 257, 520):
        nerim = open_nerim(browser, site.url(f"seed=42&size={size}"), AT_ITS_OWN_SIZE)
        step(nerim, presses)
        shown = nerim.counters()
        _, rows = batch_rows(42, presses, "--size", str(size))
        assert shown["Spielfeld"] == size and (shown["Fische"], shown["Haie"]) == rows[presses], \
            (size, shown, rows[presses])
        # The ocean nerim-batch leaves after one chronon less is the one the board shows.
        saved = folder / f"ocean-{size}.npz"
        batch_rows(42, presses - 1, "--size", str(size), "--save", str(saved))
        expect_board_shows(nerim, saved)
        search = nerim.page.evaluate("location.search")
        assert f"&size={size}" in search and search.startswith("?seed="), search
        if size == 100:
            again = open_nerim(browser, nerim.page.evaluate("location.href"))
            assert again.counters() == {"Chrononen": 1, "Spielfeld": 100, "Fische": rows[1][0],
                                        "Haie": rows[1][1]}, again.counters()
            again.page.close()
        nerim.page.close()


def stroke_cells(from_xy, to_xy, brush, n=72, cell=7, left=32, top=23):
    """The cells (column, row from 1) a straight stroke between two points of the board crosses,
    widened by the brush: those a point of the line, sampled far finer than a cell, lies in, and
    those it comes within a hundredth of a pixel of, where the line passes a corner."""
    required, allowed = set(), set()
    reach = brush // 2

    def add(cells, x, y):
        i, j = int((x - left) // cell) + 1, int((y - top) // cell) + 1
        cells.update((i + a, j + b) for a in range(-reach, reach + 1) for b in range(-reach, reach + 1)
                     if 1 <= i + a <= n and 1 <= j + b <= n)

    for k in range(20001):
        x = from_xy[0] + (to_xy[0] - from_xy[0]) * k / 20000
        y = from_xy[1] + (to_xy[1] - from_xy[1]) * k / 20000
        add(required, x, y)
        for e in (-0.01, 0.01):
            for f in (-0.01, 0.01):
                add(allowed, x + e, y + f)
    return required, allowed


def drawing_by_mouse_finger_and_pen(browser, site):
    """With "Zeichnen" open, a fast stroke by mouse, one by finger and one by pen put their kind
    into every cell they cross and no other, seen on the board cell by cell against nerim-batch's
    ocean of the same chronon; the tool window tells what a pointed cell holds, by the model's counters; the link no
    longer names the seed and the saved history says the run was edited. Closed, a click changes
    nothing."""
    nerim = open_nerim(browser, site.url("seed=42"), AT_ITS_OWN_SIZE)
    page = nerim.page
    step(nerim, 1)  # the board shows chronon 1; the ocean holds 2, which a stroke shows
    board = rect_of(page, '[data-name="PB1"]')

    def at(i, j, dx=0, dy=0):
        return board[0] + 32 + (i - 1) * 7 + 4 + dx, board[1] + 23 + (j - 1) * 7 + 4 + dy

    def on_board(xy):
        return xy[0] - board[0], xy[1] - board[1]

    def mouse(kind, xy, buttons=1, pointer="mouse"):
        page.send("Input.dispatchMouseEvent", {"type": kind, "x": xy[0], "y": xy[1], "button": "left",
                                               "buttons": buttons, "clickCount": 1,
                                               "pointerType": pointer})

    signature = nerim.board_signature()
    mouse("mousePressed", at(30, 30))
    mouse("mouseReleased", at(30, 30), 0)
    time.sleep(0.2)
    assert nerim.board_signature() == signature and nerim.counters()["Chrononen"] == 1

    folder = pathlib.Path(tempfile.mkdtemp(prefix="nerim-drawn-"))
    batch_rows(42, 1, "--save", str(folder / "ocean.npz"))
    fish, sharks = npz_array(folder / "ocean.npz", "fish"), npz_array(folder / "ocean.npz", "sharks")
    hunger = npz_array(folder / "ocean.npz", "hunger")
    expected = ["f" if f else "s" if s else "w" for f, s in zip(fish, sharks)]

    nerim.press("F4")
    page.wait_for("document.querySelectorAll('.nerim-window')[1].getClientRects().length")
    tool = page.evaluate("(r => [r.left, r.top, r.right, r.bottom])(document.querySelectorAll("
                         "'.nerim-window')[1].querySelector('.nerim-window-picture').getBoundingClientRect())")

    def choose(row, k):
        width = (tool[2] - tool[0] - 32) // 3
        xy = (tool[0] + 8 + k * (width + 8) + width / 2, tool[1] + 8 + row * 44 + 18)
        mouse("mousePressed", xy)
        mouse("mouseReleased", xy, 0)

    undecided, drawn = set(), set()
    strokes = [("mouse", 1, 1, (4, 60), (50, 8), "s"), ("touch", 0, 0, (2, 20), (71, 33), "f"),
               ("pen", 2, 1, (8, 50), (66, 64), "w")]
    for how, kind_tile, brush_tile, start, end, kind in strokes:
        choose(0, kind_tile)
        choose(1, brush_tile)
        a, b = at(*start, 1, -2), at(*end, -2, 1)
        if how in ("mouse", "pen"):
            mouse("mousePressed", a, pointer=how)
            mouse("mouseMoved", b, pointer=how)
            mouse("mouseReleased", b, 0, pointer=how)
        else:
            for kind_of_touch, points in (("touchStart", [a]), ("touchMove", [b]), ("touchEnd", [])):
                page.send("Input.dispatchTouchEvent", {"type": kind_of_touch,
                                                       "touchPoints": [{"x": x, "y": y} for x, y in points]})
        required, allowed = stroke_cells(on_board(a), on_board(b), [1, 3, 9][brush_tile])
        drawn |= required
        for i, j in required:
            expected[(j - 1) * 72 + i - 1] = kind
            undecided.discard((i, j))
        undecided |= allowed - required
    page.wait_for(f"document.querySelectorAll('.nerim-label')[0].textContent === 'Chrononen 2'")
    time.sleep(0.2)
    cells, _, _, _ = board_cells(nerim, 72)
    wrong = [(k % 72 + 1, k // 72 + 1) for k in range(72 * 72)
             if cells[k] != expected[k] and (k % 72 + 1, k // 72 + 1) not in undecided]
    assert not wrong, f"{len(wrong)} cells differ, the first {wrong[0]}"
    counts = nerim.counters()
    assert (counts["Fische"], counts["Haie"]) == (cells.count("f"), cells.count("s")), counts

    breed = [int(nerim.text_of(name)) for name in ("Edit5", "Edit6", "Edit7")]

    def described(i, j):
        """The words for the cell, from nerim-batch's counters: a counter at its breeding time
        starts again at 1 when the board shows it, and a drawn creature is newborn."""
        k = (j - 1) * 72 + i - 1
        new = (i, j) in drawn
        fish_counter = 1 if new or fish[k] == breed[0] else fish[k]
        shark_counter = 1 if new or sharks[k] == breed[1] else sharks[k]
        text = f"Spalte {i}, Zeile {j}: "
        if cells[k] == "w":
            return text + "Wasser"
        if cells[k] == "f":
            return text + f"Fisch, Brutzähler {fish_counter} von {breed[0]}"
        return text + f"Hai, Brutzähler {shark_counter} von {breed[1]}, " \
                      f"Hunger {1 if new else hunger[k]} von {breed[2]}"

    for i, j in [(4, 60), (27, 34), (2, 20), (71, 33), (40, 40), (10, 70), (65, 5), (1, 1)]:
        if (i, j) in undecided:
            continue
        mouse("mouseMoved", at(i, j), 0)
        want = described(i, j)
        page.wait_for("document.querySelectorAll('.nerim-window-status')[1].textContent === "
                      + json.dumps(want), timeout=5, what=want)
    search = page.evaluate("location.search")
    assert search.startswith("?fish-share=") and "seed=" not in search, search
    text = download(browser, nerim, "Verlauf speichern…", "nerim-42.csv").decode()
    assert text.startswith("chronon,fish,sharks,edited\n") and "\n2," in text, text[:200]
    assert [line.endswith(",1") for line in text.splitlines()[1:]] == [False, True], text


def the_companion_marks_the_edited_chronon(browser, site):
    """A cell drawn at a chronon in the middle of the history: the companion's picture shows a
    violet line across its upper plot at that chronon's place between the plot's frame lines."""
    nerim = open_nerim(browser, site.url("seed=42"), AT_ITS_OWN_SIZE)
    page = nerim.page
    step(nerim, 100)
    nerim.press("F4")
    page.wait_for("document.querySelectorAll('.nerim-window')[1].getClientRects().length")
    board = rect_of(page, '[data-name="PB1"]')
    cell = {"x": board[0] + 32 + 4 * 7 + 4, "y": board[1] + 23 + 4 * 7 + 4}
    for kind, buttons in (("mousePressed", 1), ("mouseReleased", 0)):
        page.send("Input.dispatchMouseEvent", dict(cell, type=kind, button="left", buttons=buttons,
                                                   clickCount=1))
    page.wait_for("document.querySelectorAll('.nerim-window-status')[0].textContent.endsWith("
                  "'von Hand geändert')", what="the edit noted")
    edited = nerim.counters()["Chrononen"]
    for _ in range(100):
        nerim.press(" ")
    # The stroke showed the step the board had pending, so the steps show one fewer.
    page.wait_for(f"document.querySelectorAll('.nerim-label')[0].textContent === 'Chrononen {edited + 99}'")
    nerim.press("F3")
    # The row across the upper plot a third down from its top that shows the mark: the violet
    # columns and the black frame lines nearest them on either side.
    found = """(c => {
        if (!c || !c.width) return null;
        const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
        const at = (x, y) => d.subarray(4 * (y * c.width + x), 4 * (y * c.width + x) + 3);
        const violet = p => p[0] > p[1] + 40 && p[2] > p[1] + 40 && Math.abs(p[0] - p[2]) < 30;
        const black = p => p[0] === 0 && p[1] === 0 && p[2] === 0;
        for (let y = Math.floor(c.height / 4); y < c.height / 2; ++y) {
          const marks = [];
          for (let x = 0; x < c.width / 2; ++x) if (violet(at(x, y))) marks.push(x);
          if (!marks.length) continue;
          let left = marks[0], right = marks[marks.length - 1];
          while (left > 0 && !black(at(left, y))) --left;
          while (right < c.width - 1 && !black(at(right, y))) ++right;
          return [marks[0], marks[marks.length - 1], left, right];
        }
        return null; })(document.querySelector('.nerim-window canvas'))"""
    page.wait_for(found, what="the edit's mark in the companion")
    first_mark, last_mark, left, right = page.evaluate(found)
    last = edited + 99
    expected = left + (right - left) * (edited - 1) / (last - 1)
    slack = (right - left) / (last - 1) + 2
    assert abs(first_mark - expected) <= slack and abs(last_mark - expected) <= slack, \
        (first_mark, last_mark, left, right, expected)


def the_drawing_tool_reads_whole_on_a_laptop_and_a_phone(browser, site):
    """Opened on a laptop by its key and on a phone by a tap, the tool window lies whole in the
    view, on the laptop off the board; its tiles are whole above the status line, and a shark's
    words, pointed at by the mouse or a finger held still, are whole in it; a tap on a tile
    chooses it, framed in the screenshot."""
    for name, width, height, scale, touch in (("laptop", 1366, 768, 1, False),
                                             ("phone", 375, 667, 2, True)):
        nerim = screens.open_on(browser, site.url("seed=42"), width, height, scale, touch)
        page = nerim.page
        tool = "document.querySelectorAll('.nerim-window')[1]"
        if touch:
            nerim.tap_menu("Auswertung", "Zeichnen")
        else:
            nerim.press("F4")
        page.wait_for(f"{tool}.getClientRects().length", what=f"the tool on the {name}")
        placed = nerim.rect(tool)
        screens.inside(placed, [width, height], f"the tool on the {name}")
        board = nerim.rect(nerim.element("PB1"))
        if not touch:
            assert placed[0] >= board[2] or placed[2] <= board[0] or placed[1] >= board[3] or \
                placed[3] <= board[1], f"the tool {placed} over the board {board}"
        # The shark tile, tapped or clicked at its middle, in the tool's picture.
        picture = nerim.rect(f"{tool}.querySelector('.nerim-window-picture')")
        zoom = (picture[2] - picture[0]) / page.evaluate(f"{tool}.querySelector('.nerim-window-picture').clientWidth")
        tile = (picture[2] - picture[0] - 32 * zoom) / 3
        shark = {"x": picture[0] + 16 * zoom + 1.5 * tile, "y": picture[1] + 26 * zoom}
        if touch:
            page.send("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [shark]})
            page.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        else:
            for kind, buttons in (("mousePressed", 1), ("mouseReleased", 0)):
                page.send("Input.dispatchMouseEvent", dict(shark, type=kind, button="left",
                                                           buttons=buttons, clickCount=1))
        page.wait_for(f"(s => s.kind === 'Hai')({SEEN})", what=f"Hai chosen on the {name}")
        # A drawn shark, then pointed at.
        cell = {"x": board[0] + (board[2] - board[0]) * (32 + 4 * 7 + 4) / 569,
                "y": board[1] + (board[3] - board[1]) * (23 + 4 * 7 + 4) / 550}
        if touch:
            page.send("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [cell]})
            page.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
            page.send("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [cell]})
        else:
            for kind, buttons in (("mousePressed", 1), ("mouseReleased", 0), ("mouseMoved", 0)):
                page.send("Input.dispatchMouseEvent", dict(cell, type=kind, button="left",
                                                           buttons=buttons, clickCount=1))
        status = f"{tool}.querySelector('.nerim-window-status')"
        page.wait_for(f"{status}.textContent.startsWith('Spalte 5, Zeile 5: Hai')", timeout=5,
                      what=f"the shark's words on the {name}")
        page.next_frame()
        page.screenshot(str(artifacts / f"web-drawing-tool-{name}.png"))
        cut = page.evaluate(f"""(s => [s.scrollWidth > s.clientWidth || s.scrollHeight > s.clientHeight,
            s.getBoundingClientRect().bottom <= {tool}.getBoundingClientRect().bottom])({status})""")
        assert cut == [False, True], f"the words cut on the {name}: {cut}"
        palette = page.evaluate(f"{tool}.querySelector('.nerim-window-picture').clientHeight")
        assert palette >= 96, f"the tiles cut on the {name}: the picture {palette} high"
        if touch:
            page.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        page.close()


def drawing_at_the_fitted_scale(browser, site):
    """The page shows the form larger on a larger view; a click draws the cell under it still,
    and pointing at it tells what that cell now holds."""
    nerim = open_nerim(browser, site.url("seed=42"))
    page = nerim.page
    scale = scale_of(page)
    assert scale > 1.2, scale
    nerim.press("F4")
    page.wait_for("document.querySelectorAll('.nerim-window')[1].getClientRects().length")
    board = rect_of(page, '[data-name="PB1"]')
    for i, j in [(36, 36), (1, 72), (72, 1)]:
        xy = {"x": board[0] + (32 + (i - 1) * 7 + 4) * scale, "y": board[1] + (23 + (j - 1) * 7 + 4) * scale}
        for kind, buttons in (("mousePressed", 1), ("mouseReleased", 0), ("mouseMoved", 0)):
            page.send("Input.dispatchMouseEvent", dict(xy, type=kind, button="left", buttons=buttons,
                                                       clickCount=1))
        want = f"Spalte {i}, Zeile {j}: Fisch, Brutzähler 1 von {nerim.text_of('Edit5')}"
        page.wait_for("document.querySelectorAll('.nerim-window-status')[1].textContent === "
                      + json.dumps(want), timeout=5, what=want)
    # Water chosen, a finger held still on a drawn fish points at it and draws nothing.
    page.send("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": 2, "y": 2, "buttons": 0})
    page.wait_for("document.querySelectorAll('.nerim-window-status')[1].textContent.startsWith('Zeigen')")
    tool = page.evaluate("(r => [r.left, r.top, r.right])(document.querySelectorAll('.nerim-window')[1]"
                         ".querySelector('.nerim-window-picture').getBoundingClientRect())")
    width = (tool[2] - tool[0] - 32 * scale) / 3
    water = {"x": tool[0] + (8 * scale + 2 * (width + 8 * scale) + width / 2), "y": tool[1] + 26 * scale}
    for kind, buttons in (("mousePressed", 1), ("mouseReleased", 0)):
        page.send("Input.dispatchMouseEvent", dict(water, type=kind, button="left", buttons=buttons,
                                                   clickCount=1))
    signature = nerim.board_signature()
    finger = [{"x": board[0] + (32 + 35 * 7 + 4) * scale, "y": board[1] + (23 + 35 * 7 + 4) * scale}]
    page.send("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": finger})
    want = f"Spalte 36, Zeile 36: Fisch, Brutzähler 1 von {nerim.text_of('Edit5')}"
    page.wait_for("document.querySelectorAll('.nerim-window-status')[1].textContent === "
                  + json.dumps(want), timeout=5, what="the cell held")
    page.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
    time.sleep(0.2)
    assert nerim.board_signature() == signature, "a finger held still drew"
    # A tap draws the water chosen.
    page.send("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": finger})
    page.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
    page.send("Input.dispatchMouseEvent", dict(finger[0], type="mouseMoved", buttons=0))
    page.wait_for("document.querySelectorAll('.nerim-window-status')[1].textContent === "
                  "'Spalte 36, Zeile 36: Wasser'", timeout=5, what="the tapped cell")


def a_board_without_lines_is_crisp_at_a_fractional_scale(browser, site):
    """Cells of two pixels and of one at 1.5 fill the box as at 72, expanded to the device pixels,
    each in a cell's own colour or the panel's white: none blurred between two."""
    for size in (257, 520):
        page = open_nerim(browser, site.url(f"seed=42&size={size}"), AT_ITS_OWN_SIZE, 1.5).page
        page.next_frame()
        width, colours = page.evaluate("""(c => {
            const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
            const seen = {};
            for (let k = 0; k < d.length; k += 4) seen[d[k] + ',' + d[k + 1] + ',' + d[k + 2]] = 1;
            return [c.width, Object.keys(seen).sort()]; })(document.querySelector('[data-name="PB1"]'))""")
        assert width == round(569 * 1.5), (size, width)
        assert colours == ["208,0,0", "255,255,255", "64,64,255"], (size, colours)
        page.close()


def oversized_or_bad_sizes_are_refused(browser, site):
    """The largest the board shows is named; the program then starts as without the link."""
    cases = {"size=521": '"size=521" ist zu groß: das Spielfeld zeigt höchstens 520 × 520 Felder.',
             "size=5000": '"size=5000" ist zu groß: das Spielfeld zeigt höchstens 520 × 520 Felder.',
             "size=0": '"size=0" braucht eine ganze Zahl von 1 bis 520.',
             "size=x": '"size=x" braucht eine ganze Zahl von 1 bis 520.'}
    for query, said in cases.items():
        page = browser.new_page()
        page.navigate(site.url("seed=42&" + query))
        page.wait_for("document.querySelector('dialog[open]')")
        text = page.evaluate("document.querySelector('dialog[open] .nerim-dialog-text').textContent")
        assert text == "Der Link ist fehlerhaft: " + said, text
        page.evaluate("document.querySelector('dialog[open] button').click()")
        nerim = Nerim(page)
        nerim.wait_started()
        assert nerim.counters()["Spielfeld"] == 72
        page.close()


def single_file_opens_from_disk(browser, site):
    nerim = open_nerim(browser, (web_build / "nerim.html").resolve().as_uri() + "?seed=42")
    assert nerim.counters()["Fische"] == 2592 and nerim.counters()["Haie"] == 155


def fields_are_named_for_screen_readers(browser, site):
    nerim = open_nerim(browser, site.url("seed=42"))
    names = nerim.page.evaluate(
        "Object.fromEntries(Array.from(document.querySelectorAll('.nerim-edit'))"
        ".map(e => [e.dataset.name, e.getAttribute('aria-label')]))")
    assert names == {"Edit3": "% Anteil Fische", "Edit4": "% Anteil Haie",
                     "Edit5": "Brutzeit Fische", "Edit6": "Brutzeit Haie", "Edit7": "Fastenzeit",
                     "Edit1": "Verzögerung", "Edit2": "Schrittweite"}, names


def menu_bar_works_by_keyboard(browser, site):
    nerim = open_nerim(browser, site.url("seed=42"))
    nerim.page.send("Input.dispatchKeyEvent", {"type": "rawKeyDown", "key": "s", "code": "KeyS",
                                               "windowsVirtualKeyCode": 83, "modifiers": 1})
    nerim.page.wait_for("document.activeElement.textContent.startsWith('Simulation')")
    nerim.page.key("ArrowDown", "ArrowDown", 40)
    nerim.page.key("Enter", "Enter", 13)
    nerim.press(" ")
    nerim.page.wait_for("document.querySelectorAll('.nerim-label')[0].textContent === 'Chrononen 2'")
    nerim.page.key("F10", "F10", 121)
    nerim.page.wait_for("document.activeElement.textContent === 'Ende'")
    nerim.page.key("Escape", "Escape", 27)  # leaves the menu bar, does not end the program
    assert not nerim.page.evaluate("Boolean(document.querySelector('.nerim-ended-note'))")


def companion_draws_and_saves_the_chart(browser, site):
    nerim = open_nerim(browser, site.url("seed=42"))
    step(nerim, 20)
    nerim.press("F3")
    # The companion draws on its timer, at its picture's size, in the board's colours.
    nerim.page.wait_for("""(c => {
        if (!c || !c.width) return false;
        const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
        let n = 0;
        for (let k = 0; k < d.length; k += 4) if (d[k] === 64 && d[k + 1] === 64 && d[k + 2] === 255) ++n;
        return n > 50; })(document.querySelector('.nerim-window canvas'))""", what="the chart")
    status = nerim.page.evaluate("document.querySelector('.nerim-window-status').textContent")
    assert status.startswith("Startwert\u00a042"), status
    png = download(browser, nerim, "Diagramm speichern…", "nerim-42-diagramm.png")
    assert png.startswith(b"\x89PNG\r\n\x1a\n")
    nerim.press("F3")
    nerim.page.wait_for("document.querySelector('.nerim-window').hidden")


def board_and_chart_are_crisp_at_a_fractional_scale(browser, site):
    page = browser.new_page()
    page.send("Emulation.setDeviceMetricsOverride",
              {"width": 1280, "height": 900, "deviceScaleFactor": 1.5, "mobile": False})
    page.navigate(site.url("seed=42"))
    nerim = Nerim(page)
    nerim.wait_started()
    # The board is a lattice: at 1.5 times the page's scale the canvas holds it expanded to the
    # device pixels, shown one to one, as on a desktop scaled by 150 %; its cells then differ by
    # at most one device pixel.
    shown = page.evaluate("(c => [c.width, c.getBoundingClientRect().width * devicePixelRatio,"
                          " c.currentCSSZoom])" f"({nerim.element('PB1')})")
    assert abs(shown[0] - 569 * 1.5 * shown[2]) <= 0.5 + 1e-3 and abs(shown[1] - shown[0]) < 0.05, shown
    # Along a row through cells, near the middle (the middle itself may be a line).
    page.next_frame()
    runs = page.evaluate("""(c => {
      for (let y = c.height >> 1; y < c.height; ++y) {
        const d = c.getContext('2d').getImageData(0, y, c.width, 1).data;
        const runs = [];
        let length = 0, last = -1;
        for (let x = 0; x < c.width; ++x) {
          const grey = d[4 * x] === d[4 * x + 1] && d[4 * x] < 255 && d[4 * x] > 100;
          if (grey !== (last === 1)) { if (last === 0 && length) runs.push(length); length = 0; }
          last = grey ? 1 : 0;
          ++length;
        }
        if (runs.length > 60) return runs;
      }
      return []; })""" + f"({nerim.element('PB1')})")
    cells = runs[1:-1]  # between the first and the last line
    assert len(cells) > 60 and max(cells) - min(cells) <= 1, runs
    # The chart is drawn for the device pixels too, at 2 as well, where the page once showed each
    # of its pixels as two by two: its texts as large as the page's, shown one to one.
    page.send("Emulation.setDeviceMetricsOverride",
              {"width": 1280, "height": 900, "deviceScaleFactor": 2, "mobile": False})
    nerim.press("F3")
    nerim.press(" ")
    page.wait_for("""(c => c && c.style.width &&
        c.width === Math.floor(c.parentElement.clientWidth * devicePixelRatio * c.currentCSSZoom) &&
        Math.abs(c.getBoundingClientRect().width * devicePixelRatio - c.width) < 1 / 32)(
        document.querySelector('.nerim-window canvas'))""", what="the chart in device pixels")


def page_at(browser, site, width=1280, height=800):
    page = browser.new_page()
    page.send("Emulation.setDeviceMetricsOverride",
              {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
    page.navigate(site.url("seed=42"))
    nerim = Nerim(page)
    nerim.wait_started()
    return nerim


def scale_of(page):
    """The scale the page shows the form at."""
    return page.evaluate("document.querySelector('.nerim-form').currentCSSZoom")


def rect_of(page, selector):
    return page.evaluate(f"(r => [r.left, r.top, r.right, r.bottom])"
                         f"(document.querySelector({json.dumps(selector)}).getBoundingClientRect())")


def nothing_shows_outside_the_form(browser, site):
    """At 1280 x 800 with the companion closed the screenshot shows the form on the page's grey
    and nothing else, nothing makes the page scroll, and Tab visits only the form's controls."""
    nerim = page_at(browser, site)
    page = nerim.page
    extent = page.evaluate("(d => [d.scrollWidth, d.clientWidth, d.scrollHeight, d.clientHeight])"
                           "(document.documentElement)")
    assert extent[0] <= extent[1] and extent[2] <= extent[3], f"the page scrolls: {extent}"
    width, height, rows = read_png(page.capture())
    left, top, right, bottom = rect_of(page, ".nerim-form")
    shadow = 12 * scale_of(page)  # the form's own shadow
    grey = bytes((0xDC, 0xDC, 0xDC))
    stray = [(x, y) for y in range(height) for x in range(width)
             if not (left - shadow <= x < right + shadow and top - shadow <= y < bottom + shadow)
             and rows[y][3 * x:3 * x + 3] != grey]
    assert not stray, f"{len(stray)} pixels outside the form, the first at {stray[0]}"
    visited = []
    for _ in range(16):
        page.key("Tab", "Tab", 9)
        visited.append(page.evaluate("(e => e.closest('.nerim-form') ? e.dataset.name || e.parentNode"
                                     ".dataset.name : e.className || e.tagName)(document.activeElement)"))
    # The browser's own stop, the document, lies between the last control and the first.
    stops = [name for name in visited if name != "BODY"]
    assert stops[:12] == ["Edit4", "Edit5", "Edit6", "Edit7", "C2", "C3", "Edit1", "Edit2",
                          "Button1", "Button2", "Button3", "Edit3"], visited


# The components' places in the form's client area, as the window's layout gives them: left, top,
# width, height; a label sizes itself to its text, so only its place counts.
FORM_LAYOUT = {
    "Panel3": (569, 0, 202, 550), "nerim": (569, 0, 202, 550), "Panel2": (0, 0, 569, 550),
    "Panel1": (0, 0, 569, 550), "PB1": (0, 0, 569, 550),
    "Label7": (585, 16), "Label5": (585, 40), "Label1": (585, 64), "Label2": (585, 88),
    "Label8": (585, 128), "Label6": (657, 150), "L10": (585, 172), "L11": (585, 196),
    "L12": (585, 220), "Label4": (593, 308), "Label3": (593, 340),
    "Edit3": (649, 168, 49, 22), "Edit4": (705, 168, 49, 22), "Edit5": (649, 192, 49, 22),
    "Edit6": (705, 192, 49, 22), "Edit7": (705, 216, 49, 22), "Edit1": (681, 304, 41, 22),
    "Edit2": (681, 336, 41, 22), "UpDown1": (722, 304, 16, 22), "UpDown2": (722, 336, 16, 22),
    "C2": (585, 248, 137, 17), "C3": (585, 272, 177, 17), "Button1": (593, 384, 145, 25),
    "Button2": (593, 416, 145, 25), "Button3": (593, 464, 145, 25),
}


def components_lie_at_the_forms_coordinates(browser, site):
    """Scaled as one picture: every component where the form's coordinates times the scale say,
    within a pixel."""
    nerim = page_at(browser, site)
    scale = scale_of(nerim.page)
    assert scale > 1.2, f"the form is not fitted to 1280 x 800: {scale}"
    shown = nerim.page.evaluate("""(() => {
        const c = document.querySelector('.nerim-client').getBoundingClientRect();
        return Object.fromEntries(Array.from(document.querySelectorAll('.nerim-form [data-name]'))
            .map(e => { const r = e.getBoundingClientRect();
                        return [e.dataset.name, [r.left - c.left, r.top - c.top, r.width, r.height]]; }));
        })()""")
    client = rect_of(nerim.page, ".nerim-client")
    assert (abs(client[2] - client[0] - 771 * scale) < 0.5 and
            abs(client[3] - client[1] - 550 * scale) < 0.5), (client, scale)
    wrong = {name: shown.get(name) for name, place in FORM_LAYOUT.items()
             if name not in shown or any(abs(a - b * scale) > 1 for a, b in zip(shown[name], place))}
    assert not wrong, wrong


def companion_opens_whole_inside_the_page(browser, site):
    """On a wide screen the companion opens beside the form within the page, its status line
    whole; dragged smaller, it keeps the picture and status of its smallest size."""
    nerim = page_at(browser, site, 3000, 700)
    page = nerim.page
    nerim.press("F3")
    page.wait_for("document.querySelector('.nerim-window').getClientRects().length", what="the companion")
    left, top, right, bottom = rect_of(page, ".nerim-window")
    view = page.evaluate("[document.documentElement.clientWidth, document.documentElement.clientHeight]")
    assert left >= 0 and top >= 0 and right <= view[0] and bottom <= view[1], (left, top, right, bottom, view)
    form = rect_of(page, ".nerim-form")
    assert left >= form[2], f"the companion covers the form: {left} < {form[2]}"
    status = page.evaluate("(s => [s.scrollWidth, s.clientWidth])(document.querySelector('.nerim-window-status'))")
    assert status[0] <= status[1], f"the status line is cut: {status}"
    page.evaluate("(w => { w.style.width = '10px'; w.style.height = '10px'; })"
                  "(document.querySelector('.nerim-window'))")
    inner = page.evaluate("""(w => [w.clientWidth,
        w.clientHeight - w.querySelector('.nerim-window-title').offsetHeight])(
        document.querySelector('.nerim-window'))""")
    assert inner[0] >= 480 and inner[1] >= 300, f"picture and status only {inner}"
    # What the page then draws, at its picture's size in device pixels (the page zoomed to fit the
    # screen, on a screen of that many device pixels to one) and with its title, has every text
    # inside and none on a plot, as the desktop's chart at its smallest size. The zoom is read
    # back to five digits, which the sizes' rounding allows for.
    drawn = """(() => {
        const c = document.querySelector('.nerim-window canvas');
        const zoom = parseFloat((document.getElementById('nerim') || document.body).style.zoom || 1);
        const ratio = devicePixelRatio * zoom;
        return [c.width, c.height, ratio,
                Math.abs(c.width - c.parentElement.clientWidth * ratio) < 1.01 &&
                Math.abs(c.height - c.parentElement.clientHeight * ratio) < 1.01,
                document.querySelector('.nerim-window-status').textContent]; })()"""
    for device_ratio in (1, 2):
        page.send("Emulation.setDeviceMetricsOverride",
                  {"width": 1280, "height": 800, "deviceScaleFactor": device_ratio, "mobile": False})
        nerim.press(" ")  # a step, which the chart draws anew
        page.wait_for(f"devicePixelRatio === {device_ratio} && {drawn}[3]", what="the chart redrawn")
        width, height, scale, _, title = page.evaluate(drawn)
        judged = subprocess.run([str(chart_check), str(width), str(height), repr(scale), title],
                                capture_output=True, text=True)
        assert judged.returncode == 0, f"at {width} x {height}, scale {scale}:\n{judged.stdout}{judged.stderr}"


def error_box_draws_its_sign(browser, site):
    """The sign is drawn, not a character of a font that may lack it: a red disc, a white bar."""
    nerim = page_at(browser, site)
    nerim.type_into("Edit1", "abc")
    page = nerim.page
    page.wait_for("document.querySelector('dialog[open]')", what="the error box")
    left, top, _, bottom = rect_of(page, "dialog[open] .nerim-dialog-text")
    _, _, rows = read_png(page.capture((left, top, 40, bottom - top)))
    pixels = [row[k:k + 3] for row in rows for k in range(0, len(row), 3)]
    red = sum(1 for r, g, b in pixels if r > 160 and g < 60 and b < 60)
    white = sum(1 for r, g, b in pixels if min(r, g, b) > 240)
    assert red >= 250, f"only {red} red pixels: no disc"
    assert white >= 30, f"only {white} white pixels: no bar"



SCENARIOS = pathlib.Path(__file__).resolve().parent.parent / "scenarios" / "window.txt"
# How the page's keyboard names a key: key, code, virtual-key code, text.
SCENARIO_KEYS = {"F2": ("F2", "F2", 113, None), "F3": ("F3", "F3", 114, None),
                 "F4": ("F4", "F4", 115, None),
                 "F10": ("F10", "F10", 121, None), "Escape": ("Escape", "Escape", 27, None),
                 "Return": ("Enter", "Enter", 13, "\r"), "Up": ("ArrowUp", "ArrowUp", 38, None),
                 "Down": ("ArrowDown", "ArrowDown", 40, None),
                 "Left": ("ArrowLeft", "ArrowLeft", 37, None),
                 "Right": ("ArrowRight", "ArrowRight", 39, None), "space": (" ", "Space", 32, " "),
                 "Tab": ("Tab", "Tab", 9, None)}
ALT, CTRL, SHIFT = 1, 2, 8  # the DevTools protocol's modifier bits
# What a person sees, as the scenarios name it: the rendered page, not its attributes.
SEEN = """(() => {
    // The drawing tool's picture as the screen shows it, read as tests/app/PalettePicture.cpp reads
    // the desktop's: the framed tile of each row and the tile with the focus mark.
    const paletteSeen = canvas => {
      const seen = {kind: '-', brush: '-', focus: '-'};
      if (!canvas || !canvas.width) return seen;
      const zoom = parseFloat((document.getElementById('nerim') || document.body).style.zoom || 1);
      const ratio = devicePixelRatio * zoom;
      const d = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      const rgb = (x, y) => { const k = 4 * (y * canvas.width + x); return (d[k] << 16) | (d[k + 1] << 8) | d[k + 2]; };
      const px = units => Math.round(units * ratio);
      const tileWidth = Math.floor((Math.floor(canvas.width / ratio) - 32) / 3);
      const rows = [[['Fisch', 0xFFFFFF], ['Hai', 0xFFFFFF], ['Wasser', 0]], [['1', 0], ['3', 0], ['9', 0]]];
      rows.forEach((row, r) => row.forEach(([caption, text], k) => {
        const left = 8 + k * (tileWidth + 8), top = 8 + r * 44;
        if (rgb(px(left + 1.5), px(top + 18)) === 0x101010) seen[r ? 'brush' : 'kind'] = caption;
        const y = px(top + 6), from = px(left + 6), to = px(left + tileWidth - 6);
        let inked = 0;
        for (let x = from; x < to; ++x) inked += rgb(x, y) === text;
        if (inked * 3 > to - from) seen.focus = caption;
      }));
      return seen;
    };
    const titles = Array.from(document.querySelectorAll('.nerim-menu-title'));
    const open = titles.find(t => t.getAttribute('aria-expanded') === 'true');
    const focus = document.activeElement;
    const [companion, drawtool] = document.querySelectorAll('.nerim-window');
    const counter = document.querySelectorAll('.nerim-label')[0];
    return {
      bar: open ? open.textContent : titles.includes(focus) ? focus.textContent : '-',
      item: open && focus.classList.contains('nerim-menu-item') && open.nextElementSibling.contains(focus)
          ? focus.querySelector('.nerim-caption').textContent : '-',
      chronons: counter ? counter.textContent.split(' ')[1] : '',
      companion: companion && companion.getClientRects().length ? 'shown' : 'hidden',
      drawtool: drawtool && drawtool.getClientRects().length ? 'shown' : 'hidden',
      ended: document.querySelector('.nerim-ended-note') ? 'yes' : 'no',
      delay: document.querySelector('[data-name="Edit1"]').value,
      ...paletteSeen(drawtool && drawtool.querySelector('canvas')),
    }; })()"""


def scenarios():
    """The rows of the table the desktop window runs too (tests/app/ScenarioTest.cpp)."""
    rows = []
    for line in SCENARIOS.read_text(encoding="utf-8").splitlines():
        if not line.strip() or line.startswith("#"):
            continue
        name, where, keys, seen = (field.strip() for field in line.split("|"))
        expected, last = {}, None
        for word in seen.split():
            if "=" in word:
                last, value = word.split("=", 1)
                expected[last] = value
            else:
                expected[last] += " " + word
        rows.append((name, where, keys.split(), expected))
    return rows


def press_scenario_key(page, name):
    def send(kind, key, code, key_code, modifiers, text=None):
        event = {"type": kind, "key": key, "code": code, "windowsVirtualKeyCode": key_code,
                 "nativeVirtualKeyCode": key_code, "modifiers": modifiers}
        if text:
            event["text"] = text
        page.send("Input.dispatchKeyEvent", event)

    modifier, _, name = name.rpartition("+")
    if name == "alt" or modifier == "alt":
        send("rawKeyDown", "Alt", "AltLeft", 18, ALT)
    if name == "alt":
        send("keyUp", "Alt", "AltLeft", 18, 0)
        return
    bits = {"": 0, "alt": ALT, "ctrl": CTRL, "shift": SHIFT}[modifier]
    key, code, key_code, text = SCENARIO_KEYS.get(name) or (
        name, ("Digit" if name.isdigit() else "Key") + name.upper(), ord(name.upper()), name)
    if bits:
        text = None
    send("rawKeyDown" if modifier == "alt" else "keyDown", key, code, key_code, bits, text)
    send("keyUp", key, code, key_code, bits)
    if modifier == "alt":
        send("keyUp", "Alt", "AltLeft", 18, 0)


def scenarios_show_what_the_desktop_shows(browser, site):
    failed = []
    for name, where, keys, expected in scenarios():
        nerim = open_nerim(browser, site.url("seed=42"))
        page = nerim.page
        if where != "form":
            press_scenario_key(page, "F3" if where == "companion" else "F4")
            page.wait_for("document.activeElement && document.activeElement.closest('.nerim-window')",
                          what=f"the {where} with the focus")
        for key in keys:
            press_scenario_key(page, key)
        wanted = "(s => " + " && ".join(f"s[{json.dumps(k)}] === {json.dumps(v)}"
                                        for k, v in expected.items()) + f")({SEEN})"
        try:
            page.wait_for(wanted, timeout=5)
            time.sleep(0.3)  # nothing more follows, such as an end behind a choice
            seen = page.evaluate(SEEN)
            if any(seen[k] != v for k, v in expected.items()):
                raise AssertionError(seen)
        except AssertionError:
            seen = page.evaluate(SEEN)
            failed.append(f"{name}: expected {expected}, seen {seen}")
        page.close()
    assert not failed, "\n".join(failed)


def sizes_follow_what_the_screen_shows(browser, site):
    screen_sizes.sizes_follow_what_the_screen_shows(browser, site, batch_rows, step)


def companion_looks_as_on_the_desktop(browser, site):
    page_look.companion_looks_as_on_the_desktop(browser, site, screens.open_on)


def screens_by_touch_alone(browser, site):
    screens.screens_by_touch_alone(browser, site, batch_rows, artifacts)


# Sites of the test's own besides the shared one, whose requests are the page's own files too.
OWN_ORIGINS = []


def installed_site_opens_without_the_network(browser, site):
    screens.installed_site_opens_without_the_network(browser, web_build / "site", OWN_ORIGINS)


def page_in_a_course_frame_fits_and_replays_its_link(browser, site):
    screens.page_in_a_course_frame_fits_and_replays_its_link(browser, web_build / "site", OWN_ORIGINS,
                                                             batch_rows, artifacts)


def page_and_desktop_files_open_in_each_other(browser, site):
    ocean_files.page_and_desktop_files_open_in_each_other(browser, site, open_nerim, batch)


def picker_opens_an_ocean(browser, site):
    ocean_files.picker_opens_an_ocean(browser, site, open_nerim, batch)


def bad_ocean_files_are_refused_in_german(browser, site):
    ocean_files.bad_files_are_refused_in_german(browser, site, open_nerim, batch)


def one_file_goes_round_window_page_batch_python(browser, site):
    ocean_files.one_file_goes_round_window_page_batch_python(browser, site, open_nerim, batch)


CASES = [first_board_agrees_with_its_census, steps_show_the_batch_rows, f2_runs_and_stops,
         wider_steps_run_faster, a_run_shows_one_picture_a_frame_and_stops_on_the_last,
         bad_delay_brings_the_error_box, saved_history_is_the_batch_csv,
         seed_dialog_link_reopens_the_same_board, escape_ends_the_program,
         a_start_queued_behind_the_end_begins_no_run,
         bad_link_is_refused_with_a_message, any_size_shows_the_batch_ocean,
         oversized_or_bad_sizes_are_refused, sizes_follow_what_the_screen_shows, a_board_without_lines_is_crisp_at_a_fractional_scale,
         dropped_oceans_of_other_sizes_refit_the_board,
         drawing_by_mouse_finger_and_pen, drawing_at_the_fitted_scale,
         the_companion_marks_the_edited_chronon, the_drawing_tool_reads_whole_on_a_laptop_and_a_phone,
         single_file_opens_from_disk,
         fields_are_named_for_screen_readers, menu_bar_works_by_keyboard,
         companion_draws_and_saves_the_chart, board_and_chart_are_crisp_at_a_fractional_scale,
         scenarios_show_what_the_desktop_shows, nothing_shows_outside_the_form,
         components_lie_at_the_forms_coordinates, companion_opens_whole_inside_the_page,
         error_box_draws_its_sign, companion_looks_as_on_the_desktop,
         page_and_desktop_files_open_in_each_other,
         picker_opens_an_ocean, bad_ocean_files_are_refused_in_german,
         one_file_goes_round_window_page_batch_python, screens_by_touch_alone, installed_site_opens_without_the_network,
         page_in_a_course_frame_fits_and_replays_its_link]


def main():
    failed = []
    with Site(web_build / "site") as site, Browser() as browser:
        # NERIM_WEB_CASES=name,name runs only those cases, for one working on them.
        chosen = os.environ.get("NERIM_WEB_CASES", "").split(",")
        for case in [c for c in CASES if chosen == [""] or c.__name__ in chosen]:
            try:
                case(browser, site)
                print(f"ok      {case.__name__}")
            except Exception:
                failed.append(case.__name__)
                print(f"FAILED  {case.__name__}")
                traceback.print_exc()
        foreign = [e["params"]["request"]["url"] for e in browser.events
                   if e.get("method") == "Network.requestWillBeSent"
                   and not e["params"]["request"]["url"].startswith(
                       (site.origin, *OWN_ORIGINS, "file:", "data:", "blob:"))]
        if foreign:
            failed.append("requests outside the page's own files: " + ", ".join(foreign))
    if failed:
        print("failed:", *failed, sep="\n  ")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
