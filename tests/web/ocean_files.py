"""Keeping an ocean in the page: saved as a download and opened by drop or file picker, a snapshot
goes on as the run never stopped; the desktop window's files open in the page and the page's on the
desktop; bad files are refused in German, naming the file and what is wrong, and change nothing;
and one file goes the whole way round, window to page to nerim-batch to Python."""
import csv
import io
import os
import pathlib
import subprocess
import sys
import tempfile
import time
import zipfile

import numpy

SAVE_FROM_WINDOW = os.environ.get("NERIM_SAVE_FROM_WINDOW")
WRITE_BAD_SNAPSHOTS = os.environ.get("NERIM_WRITE_BAD_SNAPSHOTS")
MODULE_PATH = os.environ.get("NERIM_PYTHONPATH")

# docs/snapshot.md: the entries, their element types, and the metadata's fields in order.
ENTRIES = {"meta": None, "fish": numpy.uint8, "sharks": numpy.uint8, "hunger": numpy.int32,
           "history": numpy.int32}
META_FIELDS = ["format", "side", "chronon", "start_seed", "fish_share", "shark_share",
               "fish_breed", "shark_breed", "starve", "variant2", "edited", "generator_state",
               "generator_increment"]


def counters(nerim):
    return nerim.counters()


def chronon_shown(nerim, chronon):
    nerim.page.wait_for(
        f"document.querySelectorAll('.nerim-label')[0].textContent === 'Chrononen {chronon}'",
        what=f"Chrononen {chronon}")


def presses(nerim, count):
    for _ in range(count):
        nerim.press(" ")


def drop(nerim, path):
    """Drags the file from the desktop onto the board and lets go, as a person does."""
    page = nerim.page
    x, y = page.evaluate("(r => [r.left + r.width / 2, r.top + r.height / 2])"
                         "(document.querySelector('[data-name=\"PB1\"]').getBoundingClientRect())")
    data = {"items": [], "files": [str(path)], "dragOperationsMask": 1}
    for kind in ("dragEnter", "dragOver", "drop"):
        page.send("Input.dispatchDragEvent", {"type": kind, "x": x, "y": y, "data": data})


def save_in_page(browser, nerim, folder):
    """"Ozean speichern…" as the browser downloads it: the file's path."""
    browser.send("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": str(folder)})
    before = set(folder.iterdir())
    nerim.menu("Auswertung", "Ozean speichern…")
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        new = [f for f in set(folder.iterdir()) - before if f.suffix == ".npz"]
        if new:
            return new[0]
        time.sleep(0.05)
    raise AssertionError("no snapshot was downloaded")


def batch(batch_program, *arguments):
    out = subprocess.run([str(batch_program), *arguments], check=True, capture_output=True,
                         text=True).stdout
    return {int(r["chronon"]): (int(r["fish"]), int(r["sharks"]))
            for r in csv.DictReader(io.StringIO(out))}


def arrays(path):
    with numpy.load(path) as npz:
        return {name: npz[name] for name in npz.files}


def same_ocean(a, b):
    """The whole state of two snapshot files, whoever compressed them."""
    a, b = arrays(a), arrays(b)
    assert a.keys() == b.keys(), (a.keys(), b.keys())
    for name in a:
        assert numpy.array_equal(a[name], b[name]), name


def page_and_desktop_files_open_in_each_other(browser, site, open_nerim, batch_program):
    folder = pathlib.Path(tempfile.mkdtemp(prefix="nerim-oceans-"))
    nerim = open_nerim(browser, site.url("seed=42"))
    presses(nerim, 5)
    chronon_shown(nerim, 5)
    saved = save_in_page(browser, nerim, folder)
    # The closing menu's repaint and the save show the chronon the last step computed.
    assert saved.name == "nerim-startwert-42-chronon-6.npz", saved.name
    with zipfile.ZipFile(saved) as archive:
        methods = {i.filename: i.compress_type for i in archive.infolist()}
    assert methods["fish.npy"] == methods["hunger.npy"] == zipfile.ZIP_DEFLATED, methods
    # The desktop window saves the same ocean after the same steps.
    desktop = folder / "desktop.npz"
    subprocess.run([SAVE_FROM_WINDOW, "42", "5", str(desktop)], check=True, capture_output=True)
    same_ocean(saved, desktop)
    # The page's file goes on in nerim-batch as the run straight through.
    straight = batch(batch_program, "run", "--seed", "42", "--chronons", "40")
    resumed = batch(batch_program, "run", "--from", str(saved), "--chronons", "40")
    assert resumed and all(resumed[c] == straight[c] for c in resumed), resumed
    # The desktop's file, dropped on another page, goes on there as the run straight through.
    other = open_nerim(browser, site.url("seed=7&starve=2"))
    drop(other, desktop)
    chronon_shown(other, 6)
    assert other.text_of("Edit7") == "3"
    presses(other, 11)
    chronon_shown(other, 16)
    shown = counters(other)
    assert (shown["Fische"], shown["Haie"]) == straight[16], (shown, straight[16])


def picker_opens_an_ocean(browser, site, open_nerim, batch_program):
    folder = pathlib.Path(tempfile.mkdtemp(prefix="nerim-oceans-"))
    desktop = folder / "desktop.npz"
    subprocess.run([SAVE_FROM_WINDOW, "42", "20", str(desktop)], check=True, capture_output=True)
    nerim = open_nerim(browser, site.url("seed=3"))
    page = nerim.page
    page.send("Page.setInterceptFileChooserDialog", {"enabled": True})
    del browser.events[:]
    # A file picker opens only on a person's action.
    page.send("Runtime.evaluate", {"userGesture": True, "expression": (
        "(() => { const t = Array.from(document.querySelectorAll('.nerim-menu-title'))"
        ".find(e => e.textContent === 'Auswertung'); t.click();"
        " Array.from(t.parentNode.querySelectorAll('.nerim-menu-item'))"
        ".find(e => e.querySelector('.nerim-caption').textContent === 'Ozean öffnen…').click(); })()")})
    deadline = time.monotonic() + 10
    opened = None
    while opened is None and time.monotonic() < deadline:
        browser.pump()
        opened = next((e for e in browser.events if e.get("method") == "Page.fileChooserOpened"
                       and e.get("sessionId") == page.session), None)
        time.sleep(0.05)
    assert opened, "no file picker opened"
    page.send("DOM.setFileInputFiles", {"files": [str(desktop)],
                                        "backendNodeId": opened["params"]["backendNodeId"]})
    chronon_shown(nerim, 21)
    straight = batch(batch_program, "run", "--seed", "42", "--chronons", "21")
    shown = counters(nerim)
    assert (shown["Fische"], shown["Haie"]) == straight[21], (shown, straight[21])


def bad_files_are_refused_in_german(browser, site, open_nerim, batch_program):
    folder = pathlib.Path(tempfile.mkdtemp(prefix="nerim-bad-oceans-"))
    subprocess.run([WRITE_BAD_SNAPSHOTS, str(folder)], check=True)
    cases = [line.split("\t") for line in (folder / "cases.tsv").read_text().splitlines()]
    subprocess.run([str(batch_program), "run", "--seed", "1", "--size", "1000", "--chronons", "1", "--save",
                    str(folder / "large.npz")], check=True, capture_output=True)
    cases.append(["large.npz", "ihr Ozean hat 1000 × 1000 Felder, das Spielfeld zeigt höchstens"])
    nerim = open_nerim(browser, site.url("seed=42"))
    presses(nerim, 3)
    chronon_shown(nerim, 3)
    before = (counters(nerim), nerim.board_signature(), nerim.text_of("Edit5"))
    failed = []
    for name, said in cases:
        drop(nerim, folder / name)
        nerim.page.wait_for("document.querySelector('dialog[open]')", what=f"the box for {name}")
        text = nerim.dialog_text()
        if not (text.startswith(f"Die Datei „{name}“ lässt sich nicht öffnen: ") and said in text):
            failed.append(f"{name}: {text}")
        nerim.page.evaluate("document.querySelector('dialog[open] button').click()")
        nerim.page.wait_for("!document.querySelector('dialog[open]')")
        now = (counters(nerim), nerim.board_signature(), nerim.text_of("Edit5"))
        if now != before:
            failed.append(f"{name} changed the window: {now}")
    assert not failed, "\n".join(failed)


def one_file_goes_round_window_page_batch_python(browser, site, open_nerim, batch_program):
    """Saved in the window at chronon 11, opened in the page and run to 25, saved there, gone on
    with by nerim-batch to 61, loaded in Python and stepped to 100: every row and the final state
    are those of the run straight through."""
    folder = pathlib.Path(tempfile.mkdtemp(prefix="nerim-round-"))
    window = folder / "window.npz"
    subprocess.run([SAVE_FROM_WINDOW, "42", "10", str(window)], check=True, capture_output=True)
    # NumPy reads the window's file as docs/snapshot.md names it.
    kept = arrays(window)
    assert list(kept) == list(ENTRIES)
    for name, kind in ENTRIES.items():
        if kind:
            assert kept[name].dtype == kind, (name, kept[name].dtype)
    assert kept["fish"].shape == kept["sharks"].shape == kept["hunger"].shape == (72, 72)
    meta = kept["meta"]
    assert list(meta.dtype.names) == META_FIELDS and meta.shape == ()
    assert (int(meta["format"]), int(meta["side"]), int(meta["chronon"]),
            int(meta["start_seed"])) == (1, 72, 11, 42)
    straight = batch(batch_program, "run", "--seed", "42", "--chronons", "100", "--save",
                     str(folder / "straight.npz"))
    assert [tuple(r) for r in kept["history"]] == [(c, *straight[c]) for c in range(1, 11)]

    nerim = open_nerim(browser, site.url("seed=5"))
    drop(nerim, window)
    chronon_shown(nerim, 11)
    presses(nerim, 14)
    chronon_shown(nerim, 24)
    shown = counters(nerim)
    assert (shown["Fische"], shown["Haie"]) == straight[24]
    page_file = save_in_page(browser, nerim, folder)
    assert page_file.name == "nerim-startwert-42-chronon-25.npz", page_file.name
    page_rows = [tuple(r) for r in arrays(page_file)["history"]]
    assert page_rows == [(c, *straight[c]) for c in range(1, 25)], page_rows[-3:]

    batch_file = folder / "batch.npz"
    resumed = batch(batch_program, "run", "--from", str(page_file), "--chronons", "60", "--save",
                    str(batch_file))
    assert sorted(resumed) == list(range(25, 61)), sorted(resumed)
    assert all(resumed[c] == straight[c] for c in resumed)

    script = f"""
import sys, numpy, nerim
ocean = nerim.Ocean.load({str(batch_file)!r})
assert ocean.chronon == 61, ocean.chronon
rows = ocean.step(40)
numpy.save(sys.stdout.buffer, numpy.asarray(rows))
ocean.save({str(folder / "python.npz")!r})
"""
    environment = dict(os.environ, PYTHONPATH=MODULE_PATH)
    out = subprocess.run([sys.executable, "-c", script], check=True, capture_output=True,
                         env=environment).stdout
    rows = numpy.load(io.BytesIO(out))
    assert [tuple(int(v) for v in r) for r in rows] == [(c, *straight[c]) for c in range(61, 101)]
    python_state, straight_state = arrays(folder / "python.npz"), arrays(folder / "straight.npz")
    for name in ("fish", "sharks", "hunger"):
        assert numpy.array_equal(python_state[name], straight_state[name]), name
    for field in ("chronon", "generator_state", "generator_increment", "fish_share", "starve"):
        assert python_state["meta"][field] == straight_state["meta"][field], field
