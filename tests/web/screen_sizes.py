"""Oceans larger than the window's usual 72 on screens that show the window smaller than one device
pixel to each of its pixels: what the screen can show is shown whole, cell by cell as the
screenshot has it, and a larger ocean is refused naming the largest the screen shows."""
import base64
import math
import pathlib
import tempfile

import numpy

from npz import read_npz_bytes
from page_parts import Nerim, FISH, SHARK, WATER
from png import read_png_pixels

PHONE = {"width": 375, "height": 667, "deviceScaleFactor": 2, "mobile": True}
PHONE_TURNED = dict(PHONE, width=667, height=375,
                    screenOrientation={"type": "landscapePrimary", "angle": 90})
# The frame a course page gives the page.
COURSE_FRAME = {"width": 800, "height": 600, "deviceScaleFactor": 1, "mobile": False}


def open_on(browser, url, metrics):
    page = browser.new_page()
    page.send("Emulation.setDeviceMetricsOverride", metrics)
    page.navigate(url)
    return page


def lattice_middle(start, cell, origin, scale):
    """The device pixel in the middle of a cell's at a fractional scale, where the board is
    expanded as a lattice of periods of max(cell, 2) pixels, each begun by a line of one."""
    period = max(cell, 2)

    def device_start(x):
        def rounded(v):
            return math.floor(v * scale + 0.5)
        index = (x - origin) // period
        in_period = x - origin - index * period
        begin = origin + index * period
        first, end = rounded(begin), rounded(begin + period)
        line = min(max(1, rounded(1)), end - first)
        if in_period < 1:
            return first + in_period * line
        return first + line + (in_period - 1) * (end - first - line) // (period - 1)

    first, end = device_start(start), device_start(start + cell)
    return first + (end - first) // 2


KINDS = {FISH: 1, SHARK: 2, WATER: 3}


def screen_kinds(page):
    """The screenshot as kinds: 1 fish, 2 shark, 3 water, 0 anything else."""
    shot = page.send("Page.captureScreenshot", {"format": "png"})
    pixels = read_png_pixels(base64.b64decode(shot["data"])).astype(numpy.int32)
    packed = (pixels[:, :, 0] << 16) | (pixels[:, :, 1] << 8) | pixels[:, :, 2]
    kinds = numpy.zeros(packed.shape, dtype=numpy.int8)
    for colour, kind in KINDS.items():
        kinds[packed == (colour[0] << 16 | colour[1] << 8 | colour[2])] = kind
    return kinds


def shown_mismatches(nerim, expected):
    """How many cells of the expected kinds (size × size) the screen shows otherwise, sampled at
    the device pixel in the middle of each cell's, the canvas within a device pixel of where its
    box says (which rounds). The browser may stretch the canvas by a fraction of a device pixel
    (its lengths are kept in 64ths), which repeats one column or row of device pixels, so each
    axis may shift on by one device pixel once along the board; a lost column or row cannot be
    mended that way and shows."""
    page = nerim.page
    page.next_frame()
    size = expected.shape[0]
    left, top, _, _ = nerim.rect(nerim.element("PB1"))
    ratio = page.evaluate("devicePixelRatio")
    # The page's zoom, which the canvas's size in the view exceeds by a fraction.
    scale = ratio * float(page.evaluate(
        "getComputedStyle(document.getElementById('nerim') || document.body).zoom"))
    kinds = screen_kinds(page)
    cell = 520 // size
    board_left, board_top = (569 - size * cell) // 2, (550 - size * cell) // 2
    mid_x = numpy.array([lattice_middle(board_left + i * cell, cell, board_left, scale)
                         for i in range(size)])
    mid_y = numpy.array([lattice_middle(board_top + j * cell, cell, board_top, scale)
                         for j in range(size)])

    def wrong(rows, columns):
        return kinds[numpy.ix_(rows, columns)] != expected

    def split(cost_before, cost_after):
        """Where the shift by one begins, at the least cost."""
        totals = numpy.concatenate(([0], numpy.cumsum(cost_before))) + \
            numpy.concatenate((numpy.cumsum(cost_after[::-1])[::-1], [0]))
        return int(numpy.argmin(totals))

    best = None
    for dx in (-1, 0, 1):
        for dy in (-1, 0, 1):
            columns = round(left * ratio) + dx + mid_x
            rows = round(top * ratio) + dy + mid_y
            if columns.max() + 1 >= kinds.shape[1] or rows.max() + 1 >= kinds.shape[0] or \
                    min(columns.min(), rows.min()) < 0:
                continue
            for _ in range(2):
                k = split(wrong(rows, columns).sum(axis=0), wrong(rows, columns + 1).sum(axis=0))
                columns = columns + (numpy.arange(size) >= k)
                k = split(wrong(rows, columns).sum(axis=1), wrong(rows + 1, columns).sum(axis=1))
                rows = rows + (numpy.arange(size) >= k)
                # The next round starts from the unshifted columns again, the rows now known.
                columns = round(left * ratio) + dx + mid_x
            k = split(wrong(rows, columns).sum(axis=0), wrong(rows, columns + 1).sum(axis=0))
            columns = columns + (numpy.arange(size) >= k)
            found = numpy.argwhere(wrong(rows, columns))
            if best is None or len(found) < len(best):
                best = found
    return best, scale


def expect_every_cell_shown(nerim, saved, what):
    """Every cell of the snapshot's ocean in its colour on the screen."""
    (size, _), fish = read_npz_bytes(saved, "fish")
    _, sharks = read_npz_bytes(saved, "sharks")
    expected = numpy.array([1 if f else 2 if s else 3 for f, s in zip(fish, sharks)],
                           dtype=numpy.int8).reshape(size, size)
    wrong, scale = shown_mismatches(nerim, expected)
    assert not len(wrong), f"{what}: at {scale:.3f} device pixels to a pixel {len(wrong)} of " \
                           f"{size}² cells differ, the first at row {wrong[0][0] + 1}, column " \
                           f"{wrong[0][1] + 1}"
    return scale


def stepped_ocean(nerim, step, batch_rows, size, folder):
    """Two steps on, the ocean nerim-batch leaves after one chronon less, which the board shows."""
    step(nerim, 3)
    saved = pathlib.Path(folder) / f"ocean-{size}.npz"
    batch_rows(42, 2, "--size", str(size), "--save", str(saved))
    return saved


def sizes_follow_what_the_screen_shows(browser, site, batch_rows, step):
    folder = tempfile.mkdtemp(prefix="nerim-screen-sizes-")
    # Held upright, a phone gives the board fewer device pixels than 520 cells need.
    page = open_on(browser, site.url("seed=42&size=520"), PHONE)
    page.wait_for("document.querySelector('dialog[open]')", what="the refusal")
    text = page.evaluate("document.querySelector('dialog[open] .nerim-dialog-text').textContent")
    assert text == ("Ein Ozean von 520 × 520 Feldern ist zu groß: auf diesem Bildschirm zeigt das "
                    "Spielfeld höchstens 260 × 260 Felder."), text
    page.evaluate("document.querySelector('dialog[open] button').click()")
    nerim = Nerim(page)
    nerim.wait_started()
    assert nerim.counters()["Spielfeld"] == 72, nerim.counters()
    assert "size=" not in page.evaluate("location.search"), page.evaluate("location.search")
    page.close()
    # The largest it names, and 520 in a course page's frame: each cell in the colour of
    # nerim-batch's ocean.
    for metrics, size, what in ((PHONE, 260, "phone"), (COURSE_FRAME, 520, "course frame")):
        nerim = Nerim(open_on(browser, site.url(f"seed=42&size={size}"), metrics))
        nerim.wait_started()
        assert nerim.counters()["Spielfeld"] == size, (what, nerim.counters())
        expect_every_cell_shown(nerim, stepped_ocean(nerim, step, batch_rows, size, folder), what)
        nerim.page.close()
    # Held sideways, the phone has the room for 520; turned upright after, the ocean keeps every
    # cell at one device pixel each, and the page scrolls to show the rest.
    nerim = Nerim(open_on(browser, site.url("seed=42&size=520"), PHONE_TURNED))
    nerim.wait_started()
    assert nerim.counters()["Spielfeld"] == 520 and nerim.dialog_text() is None, nerim.counters()
    step(nerim, 3)
    nerim.page.send("Emulation.setDeviceMetricsOverride", PHONE)
    nerim.page.wait_for("document.documentElement.scrollWidth > document.documentElement.clientWidth",
                        what="the page scrolling")
    # The repaint shows the chronon the last step computed, as every board update does.
    nerim.page.wait_for("document.querySelectorAll('.nerim-label')[0].textContent === 'Chrononen 4'",
                        what="the board painted again")
    saved = pathlib.Path(folder) / "ocean-520-turned.npz"
    batch_rows(42, 3, "--size", "520", "--save", str(saved))
    assert expect_every_cell_shown(nerim, saved, "phone turned upright") == 1
    nerim.page.close()
