"""What a test reads from and does to the page: the counters, the fields by component name, the
menu, the board's pixels, the keys of the specified window."""
import json

from chromium import Page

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

    def board_colours(self):
        """How many of the board canvas's pixels are fish blue and shark red."""
        return self.page.evaluate("""(() => {
            const c = document.querySelector('[data-name="PB1"]');
            const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
            let fish = 0, sharks = 0;
            for (let k = 0; k < d.length; k += 4) {
              if (d[k] < 100 && d[k + 2] > 200) ++fish;
              else if (d[k] > 150 && d[k + 1] < 60 && d[k + 2] < 60) ++sharks;
            }
            return {fish, sharks, width: c.width, height: c.height};
        })()""")

    def board_signature(self):
        return self.page.evaluate("""(() => {
            const c = document.querySelector('[data-name="PB1"]');
            const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
            let h = 0;
            for (let k = 0; k < d.length; ++k) h = (h * 31 + d[k]) >>> 0;
            return h;
        })()""")
