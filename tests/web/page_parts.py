"""What a test reads from and does to the page: the counters, the fields by component name, the
menu, the board's pixels, the keys of the specified window, taps of a finger."""
import base64
import json
import time

from chromium import Page
from png import read_png_pixels

# The board's colours as the screen shows them, R, G, B.
FISH, SHARK, WATER, GRID = (0x40, 0x40, 0xFF), (0xD0, 0, 0), (0xFF, 0xFF, 0xFF), (0x80, 0x80, 0x80)

KEYS = {"F2": ("F2", 113, None), "F3": ("F3", 114, None), "F4": ("F4", 115, None),
        "Escape": ("Escape", 27, None),
        " ": ("Space", 32, " ")}


class Nerim:
    def __init__(self, page: Page):
        self.page = page

    def wait_started(self):
        self.page.wait_for("document.querySelector('.nerim-label') && "
                           "/^Fische \\d+$/.test(document.querySelectorAll('.nerim-label')[2].textContent)",
                           what="the first board")

    def counters(self):
        """Chrononen, Spielfeld, Fische, Haie as numbers."""
        texts = self.page.evaluate(
            "Array.from(document.querySelectorAll('.nerim-label')).slice(0, 4).map(e => e.textContent)")
        return {t.split(" ")[0]: int(t.split(" ")[1]) for t in texts}

    def press(self, key):
        code, key_code, text = KEYS[key]
        self.page.key(key, code, key_code, text)

    def element(self, name):
        return f"document.querySelector('[data-name=\"{name}\"]')"

    def text_of(self, name):
        return self.page.evaluate(
            f"(e => e.tagName === 'INPUT' ? e.value : e.textContent)({self.element(name)})")

    def type_into(self, name, text):
        self.page.evaluate(f"(e => {{ e.focus(); e.select(); }})({self.element(name)})")
        self.page.send("Input.insertText", {"text": text})

    def click(self, name):
        self.page.evaluate(f"{self.element(name)}.click()")

    def menu(self, title, item):
        self.page.evaluate(
            "(() => { const t = Array.from(document.querySelectorAll('.nerim-menu-title'))"
            f".find(e => e.textContent === {json.dumps(title)}); t.click();"
            " const i = Array.from(t.parentNode.querySelectorAll('.nerim-menu-item'))"
            f".find(e => e.querySelector('.nerim-caption').textContent === {json.dumps(item)});"
            " i.click(); })()")

    def dialog_text(self):
        return self.page.evaluate(
            "(d => d ? d.querySelector('.nerim-dialog-text').textContent : null)"
            "(document.querySelector('dialog[open]'))")

    def board_signature(self):
        self.page.next_frame()
        return self.page.evaluate("""(() => {
            const c = document.querySelector('[data-name="PB1"]');
            const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
            let h = 0;
            for (let k = 0; k < d.length; ++k) h = (h * 31 + d[k]) >>> 0;
            return h;
        })()""")

    def rect(self, expression):
        """left, top, right, bottom of the element in the view's pixels."""
        return self.page.evaluate(f"(r => [r.left, r.top, r.right, r.bottom])"
                                  f"(({expression}).getBoundingClientRect())")

    def tap(self, expression):
        """A finger's tap on the middle of the element, as a touch screen reports it."""
        left, top, right, bottom = self.rect(expression)
        point = {"x": (left + right) / 2, "y": (top + bottom) / 2}
        self.page.send("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [point]})
        self.page.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def swipe(self, expression, dx, dy, at=(0.5, 0.5)):
        """A finger put on the element (at this share of its width and height) and moved by dx, dy
        in a few steps, then held still before it is lifted: a swipe lifted in motion is a fling,
        and the browser takes the next tap as the one that stops it."""
        left, top, right, bottom = self.rect(expression)
        x, y = left + (right - left) * at[0], top + (bottom - top) * at[1]
        self.page.send("Input.dispatchTouchEvent",
                       {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
        for k in range(1, 5):
            self.page.send("Input.dispatchTouchEvent", {"type": "touchMove", "touchPoints": [
                {"x": x + dx * k / 4, "y": y + dy * k / 4}]})
        time.sleep(0.2)
        self.page.send("Input.dispatchTouchEvent", {"type": "touchMove", "touchPoints": [
            {"x": x + dx, "y": y + dy}]})
        self.page.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def menu_title(self, title):
        return ("Array.from(document.querySelectorAll('.nerim-menu-title'))"
                f".find(e => e.textContent === {json.dumps(title)})")

    def menu_item(self, title, item):
        return (f"Array.from(({self.menu_title(title)}).parentNode.querySelectorAll('.nerim-menu-item'))"
                f".find(e => e.querySelector('.nerim-caption').textContent === {json.dumps(item)})")

    def tap_menu(self, title, item):
        self.tap(self.menu_title(title))
        self.page.wait_for(f"({self.menu_title(title)}).getAttribute('aria-expanded') === 'true'",
                           what=f"the menu {title}")
        self.tap(self.menu_item(title, item))

    def board_cells(self):
        """The board as the screen shows it, from a screenshot of the paint box: the widths of its
        grid lines across and down (in device pixels), and how many cells' centres show a fish, a
        shark, water or anything else."""
        import numpy
        import math
        ratio = self.page.evaluate("devicePixelRatio")
        left, top, right, bottom = (v * ratio for v in self.rect(self.element("PB1")))
        # The whole view, cut here: a clip of its own would be drawn anew, off the device pixels.
        shot = self.page.send("Page.captureScreenshot", {"format": "png", "optimizeForSpeed": True})
        pixels = read_png_pixels(base64.b64decode(shot["data"]))
        pixels = pixels[math.ceil(top):math.floor(bottom), math.ceil(left):math.floor(right)]
        grid = numpy.all(pixels == GRID, axis=2)

        def lines(along):
            """The runs of lines, each (first, width): columns or rows grey almost throughout."""
            full = grid.mean(axis=along) > 0.5
            runs, start = [], None
            for k, line in enumerate(list(full) + [False]):
                if line and start is None:
                    start = k
                elif not line and start is not None:
                    runs.append((start, k - start))
                    start = None
            # The board lies within white margins; grey at the edge is the form's border.
            return [(k, w) for k, w in runs if k > 0 and k + w < len(full)]

        across, down = lines(0), lines(1)
        counts = {"fish": 0, "sharks": 0, "water": 0, "other": 0}
        names = {FISH: "fish", SHARK: "sharks", WATER: "water"}
        for (x0, w0), (x1, _) in zip(across, across[1:]):
            for (y0, h0), (y1, _) in zip(down, down[1:]):
                centre = tuple(int(v) for v in pixels[(y0 + h0 + y1) // 2, (x0 + w0 + x1) // 2])
                counts[names.get(centre, "other")] += 1
        self.last_lines = (across, down)
        return {"across": sorted({w for _, w in across}), "down": sorted({h for _, h in down}),
                "lines": (len(across), len(down)), **counts}
