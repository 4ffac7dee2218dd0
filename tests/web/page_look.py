"""Details of the page's look held to the desktop window's: the companion's span choice with an
arrow of the window's size on a phone too, and the companion opened by its key with no control
showing a focus ring it was not given."""
import base64

import numpy

from png import read_png_pixels

# The page's focus ring (page.css).
RING = (0x1E, 0x5A, 0xA8)


def shot(page):
    data = page.send("Page.captureScreenshot", {"format": "png"})["data"]
    return read_png_pixels(base64.b64decode(data)).astype(numpy.int32)


def device_box(nerim, expression):
    ratio = nerim.page.evaluate("devicePixelRatio")
    return [round(v * ratio) for v in nerim.rect(expression)]


def choice_arrow_is_the_windows_size(nerim):
    """The arrow at the choice's right end: dark pixels at most 5 of the form's pixels high,
    centred in the choice within a device pixel."""
    page = nerim.page
    scale = page.evaluate("devicePixelRatio") * float(page.evaluate(
        "getComputedStyle(document.getElementById('nerim') || document.body).zoom"))
    choice = "document.querySelector('.nerim-window-choice')"
    left, top, right, bottom = device_box(nerim, choice)
    end = shot(page)[top + 2:bottom - 2, right - round(20 * scale):right - 2]
    rows = numpy.nonzero((end.sum(axis=2) < 3 * 0x90).any(axis=1))[0]
    assert len(rows), "the choice shows no arrow"
    height = rows[-1] - rows[0] + 1
    assert height <= 5 * scale + 1, f"the arrow is {height} device pixels high at {scale:.3f}"
    middle = top + 2 + (rows[0] + rows[-1] + 1) / 2
    assert abs(middle - (top + bottom) / 2) <= 1, (middle, top, bottom)


def no_ring_on_the_opened_companion(nerim):
    page = nerim.page
    nerim.press("F3")
    companion = "document.querySelector('.nerim-window')"
    page.wait_for(f"{companion}.getClientRects().length", what="the companion")
    page.next_frame()
    left, top, right, bottom = device_box(nerim, companion)
    seen = shot(page)[max(top - 4, 0):bottom + 4, max(left - 4, 0):right + 4]
    ring = numpy.all(seen == RING, axis=2)
    assert not ring.any(), f"{int(ring.sum())} pixels of a focus ring on the companion opened by F3"
    # Its keys still reach it: Esc closes it and leaves the program running.
    nerim.press("Escape")
    page.wait_for(f"{companion}.hidden", what="the companion closed by Esc")
    assert nerim.page.evaluate("!document.querySelector('.nerim-ended-note')")


def companion_looks_as_on_the_desktop(browser, site, open_on):
    phone = open_on(browser, site.url("seed=42"), 375, 667, 2, True)
    phone.press("F3")
    phone.page.wait_for("document.querySelector('.nerim-window-choice').getClientRects().length",
                        what="the span choice")
    phone.page.next_frame()
    choice_arrow_is_the_windows_size(phone)
    phone.page.close()
    desk = open_on(browser, site.url("seed=42"), 805, 900, 1, False)
    no_ring_on_the_opened_companion(desk)
    desk.page.close()
