#!/usr/bin/env python3
"""The browser edition in headless Chromium, all cases in one browser: the site served from this
machine and nerim.html opened from disk, each case in a page of its own, compared with nerim-batch
run where the page shows a run. Usage: test_page.py BUILD_WEB NERIM_BATCH ARTIFACTS"""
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
from page_parts import Nerim
from served_site import Site

web_build, batch, artifacts = map(pathlib.Path, sys.argv[1:4])


def batch_rows(seed, chronons, *settings):
    out = subprocess.run([str(batch), "run", "--seed", str(seed), "--chronons", str(chronons),
                          *settings], check=True, capture_output=True, text=True).stdout
    return out, {int(r["chronon"]): (int(r["fish"]), int(r["sharks"]))
                 for r in csv.DictReader(io.StringIO(out))}


def open_nerim(browser, url):
    page = browser.new_page()
    page.navigate(url)
    nerim = Nerim(page)
    nerim.wait_started()
    return nerim


def first_board_agrees_with_its_census(browser, site):
    nerim = open_nerim(browser, site.url("seed=42"))
    assert nerim.counters() == {"Chrononen": 1, "Spielfeld": 72, "Fische": 2592, "Haie": 155}
    assert nerim.page.evaluate("document.title") == "Nerim-Simulation"
    colours = nerim.board_colours()
    # Every cell is painted the same size, so the pixels of each colour are a whole multiple of
    # its cells, with the same factor.
    area = colours["fish"] // 2592
    assert area > 0 and colours["fish"] == 2592 * area and colours["sharks"] == 155 * area, colours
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
    assert status.startswith("Startwert 42"), status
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
    # The board is a lattice: at 1.5 the canvas holds it expanded to the device pixels, shown one
    # to one, as on a desktop scaled by 150 %; its cells then differ by at most one device pixel.
    shown = page.evaluate("(c => [c.width, c.getBoundingClientRect().width * devicePixelRatio])"
                          f"({nerim.element('PB1')})")
    assert shown[0] == round(569 * 1.5) and abs(shown[1] - shown[0]) < 0.01, shown
    runs = page.evaluate("""(c => {
        const d = c.getContext('2d').getImageData(0, c.height >> 1, c.width, 1).data;
        const runs = [];
        let length = 0, last = -1;
        for (let x = 0; x < c.width; ++x) {
          const grey = d[4 * x] === d[4 * x + 1] && d[4 * x] < 255 && d[4 * x] > 100;
          if (grey !== (last === 1)) { if (last === 0 && length) runs.push(length); length = 0; }
          last = grey ? 1 : 0;
          ++length;
        }
        return runs; })""" + f"({nerim.element('PB1')})")
    cells = runs[1:-1]  # between the first and the last line
    assert len(cells) > 60 and max(cells) - min(cells) <= 1, runs
    # The chart is drawn for the device pixels too, at 2 as well, where the page once showed each
    # of its pixels as two by two: its texts as large as the page's, shown one to one.
    page.send("Emulation.setDeviceMetricsOverride",
              {"width": 1280, "height": 900, "deviceScaleFactor": 2, "mobile": False})
    nerim.press("F3")
    nerim.press(" ")
    page.wait_for("""(c => c && c.style.width &&
        c.width === Math.floor(c.parentElement.clientWidth * devicePixelRatio) &&
        Math.abs(c.getBoundingClientRect().width * devicePixelRatio - c.width) < 1 / 32)(
        document.querySelector('.nerim-window canvas'))""", what="the chart in device pixels")


SCENARIOS = pathlib.Path(__file__).resolve().parent.parent / "scenarios" / "window.txt"
# How the page's keyboard names a key: key, code, virtual-key code, text.
SCENARIO_KEYS = {"F2": ("F2", "F2", 113, None), "F3": ("F3", "F3", 114, None),
                 "F10": ("F10", "F10", 121, None), "Escape": ("Escape", "Escape", 27, None),
                 "Return": ("Enter", "Enter", 13, "\r"), "Up": ("ArrowUp", "ArrowUp", 38, None),
                 "Down": ("ArrowDown", "ArrowDown", 40, None),
                 "Left": ("ArrowLeft", "ArrowLeft", 37, None),
                 "Right": ("ArrowRight", "ArrowRight", 39, None), "space": (" ", "Space", 32, " ")}
ALT = 1
# What a person sees, as the scenarios name it: the rendered page, not its attributes.
SEEN = """(() => {
    const titles = Array.from(document.querySelectorAll('.nerim-menu-title'));
    const open = titles.find(t => t.getAttribute('aria-expanded') === 'true');
    const focus = document.activeElement;
    const companion = document.querySelector('.nerim-window');
    const counter = document.querySelectorAll('.nerim-label')[0];
    return {
      bar: open ? open.textContent : titles.includes(focus) ? focus.textContent : '-',
      item: open && focus.classList.contains('nerim-menu-item') && open.nextElementSibling.contains(focus)
          ? focus.querySelector('.nerim-caption').textContent : '-',
      chronons: counter ? counter.textContent.split(' ')[1] : '',
      companion: companion && companion.getClientRects().length ? 'shown' : 'hidden',
      ended: document.querySelector('.nerim-ended-note') ? 'yes' : 'no',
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

    if name == "alt" or name.startswith("alt+"):
        send("rawKeyDown", "Alt", "AltLeft", 18, ALT)
        if name != "alt":
            letter = name[4]
            send("rawKeyDown", letter, "Key" + letter.upper(), ord(letter.upper()), ALT)
            send("keyUp", letter, "Key" + letter.upper(), ord(letter.upper()), ALT)
        send("keyUp", "Alt", "AltLeft", 18, 0)
        return
    key, code, key_code, text = SCENARIO_KEYS.get(name) or (name, "Key" + name.upper(),
                                                            ord(name.upper()), name)
    send("keyDown", key, code, key_code, 0, text)
    send("keyUp", key, code, key_code, 0)


def scenarios_show_what_the_desktop_shows(browser, site):
    failed = []
    for name, where, keys, expected in scenarios():
        nerim = open_nerim(browser, site.url("seed=42"))
        page = nerim.page
        if where == "companion":
            press_scenario_key(page, "F3")
            page.wait_for("document.activeElement && document.activeElement.closest('.nerim-window')",
                          what="the companion with the focus")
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


CASES = [first_board_agrees_with_its_census, steps_show_the_batch_rows, f2_runs_and_stops,
         wider_steps_run_faster, bad_delay_brings_the_error_box, saved_history_is_the_batch_csv,
         seed_dialog_link_reopens_the_same_board, escape_ends_the_program,
         a_start_queued_behind_the_end_begins_no_run,
         bad_link_is_refused_with_a_message, single_file_opens_from_disk,
         fields_are_named_for_screen_readers, menu_bar_works_by_keyboard,
         companion_draws_and_saves_the_chart, board_and_chart_are_crisp_at_a_fractional_scale,
         scenarios_show_what_the_desktop_shows]


def main():
    failed = []
    with Site(web_build / "site") as site, Browser() as browser:
        for case in CASES:
            try:
                case(browser, site)
                print(f"ok      {case.__name__}")
            except Exception:
                failed.append(case.__name__)
                print(f"FAILED  {case.__name__}")
                traceback.print_exc()
        foreign = [e["params"]["request"]["url"] for e in browser.events
                   if e.get("method") == "Network.requestWillBeSent"
                   and not e["params"]["request"]["url"].startswith((site.origin, "file:", "data:", "blob:"))]
        if foreign:
            failed.append("requests outside the page's own files: " + ", ".join(foreign))
    if failed:
        print("failed:", *failed, sep="\n  ")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
