"""The Debian packages, made by CPack from the build as make package makes them: checked as Debian
checks packages, unpacked into a temporary root whose programs and module must agree with the
build's, and installed and removed with dpkg in an overlay of the system."""
import contextlib
import csv
import gzip
import io
import os
import pathlib
import re
import struct
import subprocess
import sys
import tempfile
import time
import zipfile

import matplotlib.image
import numpy
import pytest

BUILD = pathlib.Path(os.environ["NERIM_BUILD"])
VERSION = os.environ["NERIM_VERSION"]
APP_ID = os.environ["NERIM_APP_ID"]
SOURCE = pathlib.Path(__file__).resolve().parents[2]
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
# A run with settings of its own, to compare the package's results with the build's.
RUN = ["--seed", "7", "--chronons", "300", "--fish-breed", "4", "--starve", "2"]


def run(*command, **options):
    """Runs command, which must succeed, and returns its standard output."""
    result = subprocess.run(command, capture_output=True, text=True, timeout=300, check=False,
                            **options)
    assert result.returncode == 0, "%s failed: %s%s" % (command, result.stdout, result.stderr)
    return result.stdout


@pytest.fixture(name="packages", scope="module")
def fixture_packages(tmp_path_factory):
    """The packages by name: nerim (the programs) and python3-nerim (the module)."""
    folder = tmp_path_factory.mktemp("package")
    run("cpack", "--config", str(BUILD / "CPackConfig.cmake"), "-B", str(folder), cwd=folder)
    packages = sorted(folder.glob("*.deb"))
    assert [deb.name for deb in packages] == ["%s_%s_amd64.deb" % (name, VERSION)
                                              for name in ("nerim", "python3-nerim")]
    return {deb.name.split("_")[0]: deb for deb in packages}


@pytest.fixture(name="package", scope="module")
def fixture_package(packages):
    return packages["nerim"]


@pytest.fixture(name="root", scope="module")
def fixture_root(packages, tmp_path_factory):
    """Both packages unpacked into one root, as installing both puts them."""
    root = tmp_path_factory.mktemp("root")
    for package in packages.values():
        run("dpkg-deb", "-x", str(package), str(root))
    return root


def field(package, name):
    return run("dpkg-deb", "-f", str(package), name).strip()


# Per package: its section, what it must depend on (computed from what it links, beside what it
# loads at run time) and what it must not.
PACKAGES = {
    "nerim": ("science", ("libc6", "libstdc++6", "libqt6core6", "libqt6gui6", "libqt6widgets6",
                          "qt6-qpa-plugins"), ("python3", "python3-numpy")),
    "python3-nerim": ("python", ("libc6", "libstdc++6", "python3", "python3-numpy"),
                      ("libqt6core6", "qt6-qpa-plugins")),
}


@pytest.mark.parametrize("name", sorted(PACKAGES))
def test_each_package_is_the_projects_version_and_depends_on_what_it_needs(packages, name):
    section, needed, not_needed = PACKAGES[name]
    package = packages[name]
    assert field(package, "Package") == name
    assert field(package, "Version") == VERSION
    assert field(package, "Section") == section
    depends = [item.split()[0] for item in field(package, "Depends").split(", ")]
    assert set(needed) <= set(depends) and not set(not_needed) & set(depends), depends
    assert not [name for name in depends if name.endswith("-dev")]


def test_the_programs_and_the_module_are_in_their_own_packages(packages):
    contents = {name: run("dpkg-deb", "-c", str(deb)) for name, deb in packages.items()}
    assert "./usr/bin/nerim-batch" in contents["nerim"]
    assert "/dist-packages/" not in contents["nerim"]
    assert re.search(r"\./usr/lib/python3/dist-packages/nerim\.cpython-[^ ]+\.so$",
                     contents["python3-nerim"], re.MULTILINE)
    assert "./usr/bin/" not in contents["python3-nerim"]
    # Byte-compiled once installed, for every installed Python, and cleaned before removal.
    scripts = {}
    with tempfile.TemporaryDirectory() as control:
        run("dpkg-deb", "-e", str(packages["python3-nerim"]), control)
        for script in ("postinst", "prerm"):
            path = pathlib.Path(control, script)
            assert os.access(path, os.X_OK)
            run("sh", "-n", str(path))
            scripts[script] = path.read_text()
    assert re.search(r"^\s*py3compile -p python3-nerim$", scripts["postinst"], re.MULTILINE)
    assert re.search(r"^\s*py3clean -p python3-nerim$", scripts["prerm"], re.MULTILINE)


# Installs both packages into a copy-on-write view of this system (an overlay in a mount namespace
# of its own, so that nothing reaches the real one), checks the module is byte-compiled and works,
# removes the module's package and purges the programs', and prints what is left.
INSTALL_AND_REMOVE = r"""
set -e
mount -t overlay overlay -o lowerdir=/,upperdir=$1/upper,workdir=$1/work $1/root || exit 77
mount --rbind /dev $1/root/dev
mount -t proc proc $1/root/proc
env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin chroot $1/root sh -e -c '
dpkg --no-triggers -i /debs/*.deb >/dev/null
ls /usr/lib/python3/dist-packages/__pycache__ | grep "^nerim\." | sed "s/^/compiled: /"
python3 -c "import nerim; print(\"imported:\", nerim.__version__)"
nerim-batch --version | sed "s/^/program: /"
dpkg --no-triggers -r python3-nerim >/dev/null
dpkg --no-triggers -P nerim >/dev/null
ls /usr/lib/python3/dist-packages/__pycache__ | grep "^nerim\." | sed "s/^/left: /" || true
ls -d /usr/lib/python3/dist-packages/nerim* /usr/share/doc/nerim /usr/bin/nerim-batch 2>&1 |
  grep -v "No such file" | sed "s/^/left: /" || true
python3 -c "import nerim" 2>/dev/null && echo "left: the module" || true
'
"""


def test_both_packages_install_compile_work_and_remove_cleanly(packages, tmp_path):
    if os.geteuid() != 0:
        pytest.skip("installing into an overlay of the system needs root")
    if subprocess.run(["unshare", "--mount", "true"], capture_output=True, check=False).returncode:
        pytest.skip("no mount namespace of its own can be made here")
    for folder in ("upper/debs", "work", "root"):
        (tmp_path / folder).mkdir(parents=True)
    for deb in packages.values():
        (tmp_path / "upper/debs" / deb.name).write_bytes(deb.read_bytes())
    result = subprocess.run(["unshare", "--mount", "sh", "-c", INSTALL_AND_REMOVE, "sh",
                             str(tmp_path)], capture_output=True, text=True, timeout=300,
                            check=False)
    if result.returncode == 77:
        pytest.skip("no overlay of the system can be mounted here: " + result.stderr)
    assert result.returncode == 0, result.stdout + result.stderr
    python = "%d%d" % sys.version_info[:2]
    assert result.stdout.splitlines() == [
        "compiled: nerim.cpython-%s.pyc" % python,
        "imported: " + VERSION,
        "program: nerim-batch " + VERSION,
    ], result.stdout + result.stderr


def test_lintian_finds_nothing_in_either_package_that_is_not_overridden_with_its_reason(packages):
    # Informational tags too: an override that no longer matches is one of them.
    result = subprocess.run(["lintian", "--info", "--fail-on", "error,warning,info",
                             *map(str, packages.values())],
                            capture_output=True, text=True, timeout=300, check=False)
    assert result.returncode == 0 and result.stdout == "", result.stdout + result.stderr


def test_every_lintian_override_comes_with_its_reason():
    overrides = (SOURCE / "packaging/lintian-overrides").read_text(encoding="utf-8").splitlines()
    previous = ""
    for line in overrides:
        if not line.startswith("#"):
            tag = line.split()[1]
            assert previous.startswith("#") or previous.split()[1] == tag, line
        previous = line


def test_the_desktop_entry_is_valid_and_names_the_window(root):
    entry = root / "usr/share/applications" / (APP_ID + ".desktop")
    result = subprocess.run(["desktop-file-validate", str(entry)], capture_output=True, text=True,
                            check=False)
    # Not even a hint: one main category puts the entry into one menu.
    assert result.returncode == 0 and result.stdout == "", result.stdout
    keys = dict(line.split("=", 1) for line in entry.read_text(encoding="utf-8").splitlines()
                if "=" in line)
    assert keys["Name"] == "Nerim"
    assert keys["Comment"] and keys["Comment[de]"] and keys["Comment"] != keys["Comment[de]"]
    assert keys["Categories"] == "Science;Biology;DataVisualization;"
    assert keys["Icon"] == APP_ID
    assert keys["Exec"] == "pnerim %f" and (root / "usr/bin/pnerim").is_file()
    assert keys["MimeType"] == "application/x-nerim-ocean;"


def content_type(path, data_dir):
    """The type GLib's file managers give the file, from the shared-mime-info database under
    data_dir alone."""
    environment = dict(os.environ, XDG_DATA_DIRS=str(data_dir), XDG_DATA_HOME=str(data_dir))
    out = run("gio", "info", "-a", "standard::content-type", str(path), env=environment)
    return re.search(r"standard::content-type: (\S+)", out).group(1)


def test_a_snapshot_is_known_by_its_content_and_other_numpy_archives_stay_zip(root, tmp_path):
    mime = tmp_path / "share/mime"
    (mime / "packages").mkdir(parents=True)
    ours = root / "usr/share/mime/packages" / (APP_ID + ".xml")
    (mime / "packages" / ours.name).write_bytes(ours.read_bytes())
    system = pathlib.Path("/usr/share/mime/packages/freedesktop.org.xml")
    (mime / "packages" / system.name).write_bytes(system.read_bytes())
    run("update-mime-database", str(mime))
    ocean = tmp_path / "nerim-startwert-1-chronon-4.npz"
    run(os.environ["NERIM_BATCH"], "run", "--seed", "1", "--chronons", "3", "--save", str(ocean))
    arrays = tmp_path / "arrays.npz"
    numpy.savez(arrays, fish=numpy.zeros(3), meta=numpy.zeros(3))  # a meta.npy, but not first
    with zipfile.ZipFile(tmp_path / "swapped.npz", "w") as swapped, zipfile.ZipFile(ocean) as kept:
        for name in reversed(kept.namelist()):
            swapped.writestr(name, kept.read(name))
    assert content_type(ocean, tmp_path / "share") == "application/x-nerim-ocean"
    assert content_type(arrays, tmp_path / "share") == "application/zip"
    assert content_type(tmp_path / "swapped.npz", tmp_path / "share") == "application/zip"


def test_a_file_opened_as_the_entry_says_reaches_the_window(root, tmp_path):
    entry = (root / "usr/share/applications" / (APP_ID + ".desktop")).read_text(encoding="utf-8")
    command = re.search(r"^Exec=(.*)$", entry, re.MULTILINE).group(1).split()
    bad = tmp_path / "kein-ozean.npz"
    bad.write_text("kein Ozean")
    command = [str(root / "usr/bin" / word) if k == 0 else str(bad) if word == "%f" else word
               for k, word in enumerate(command)]
    with program_on_a_display(command) as (program, environment):
        # The window refuses the file in its error box, captioned with the program's name.
        box = wait_for_window(program, environment, "Nerim")
        run("xdotool", "windowfocus", "--sync", box, "key", "Return", env=environment)
        window = wait_for_window(program, environment, "Nerim-Simulation")
        run("xdotool", "windowfocus", "--sync", window, "key", "Escape", env=environment)
        assert program.wait(timeout=30) == 0


def test_appstream_accepts_the_metainfo_with_its_entry_and_icon(root):
    run("appstreamcli", "validate-tree", "--no-net", str(root))
    metainfo = (root / "usr/share/metainfo" / (APP_ID + ".metainfo.xml")).read_text()
    assert '<release version="%s" ' % VERSION in metainfo


def paragraphs(text):
    """The paragraphs of a Debian control-style file, each as its fields (continuations joined)."""
    result = []
    for block in text.strip().split("\n\n"):
        fields, name = {}, None
        for line in block.splitlines():
            if line.startswith(" "):
                fields[name] += "\n" + line[1:]
            else:
                name, value = line.split(":", 1)
                fields[name] = value.strip()
        result.append(fields)
    return result


def test_the_licence_is_apache_2_0_in_the_source_the_copyright_file_and_the_metainfo(root):
    licence = (SOURCE / "LICENSE").read_text(encoding="utf-8")
    full_text = pathlib.Path("/usr/share/common-licenses/Apache-2.0").read_text(encoding="utf-8")
    assert "SPDX-License-Identifier: Apache-2.0\n" in licence and licence.endswith(full_text)
    for package in ("nerim", "python3-nerim"):
        copyright_file = root / "usr/share/doc" / package / "copyright"
        header, *files = paragraphs(copyright_file.read_text())
        assert header["Format"].startswith("https://www.debian.org/doc/packaging-manuals/copyri")
        licences = {paragraph["License"].split("\n")[0]: paragraph for paragraph in files}
        assert files[0]["Files"] == "*" and files[0]["License"] == "Apache-2.0"
        assert "/usr/share/common-licenses/Apache-2.0" in licences["Apache-2.0"]["License"]
    metainfo = (root / "usr/share/metainfo" / (APP_ID + ".metainfo.xml")).read_text()
    assert "<project_license>Apache-2.0</project_license>" in metainfo


def shipped_binaries(root):
    return sorted(path for path in root.rglob("*") if path.is_file() and not path.is_symlink()
                  and path.read_bytes()[:4] == b"\x7fELF")


# The printf family, whose calls _FORTIFY_SOURCE=2 always replaces by their checking variants.
FORMATTING = ("printf", "fprintf", "vprintf", "vfprintf", "sprintf", "vsprintf", "snprintf",
              "vsnprintf", "dprintf", "vdprintf")


def test_every_shipped_binary_is_hardened_and_stripped_as_debians_own(root):
    binaries = shipped_binaries(root)
    assert sorted(binary.name.split(".")[0] for binary in binaries) == [
        "nerim", "nerim-batch", "pnerim"]
    for binary in binaries:
        imports = set(re.findall(r"\*UND\*\s+\S+\s+(?:\(\S+\)\s+)?(\w+)$",
                                 run("objdump", "-T", str(binary)), re.MULTILINE))
        assert "__stack_chk_fail" in imports, binary
        # Where the C library formats text, the checking variants are called (a plain one may
        # remain where a header takes a function's address, as std::to_string does).
        if imports & set(FORMATTING):
            assert imports & {"__%s_chk" % name for name in FORMATTING}, binary
        headers = run("objdump", "-p", "-h", str(binary))
        assert re.search(r"^\s*RELRO ", headers, re.MULTILINE), binary
        flags = re.search(r"^\s*FLAGS\s+0x([0-9a-f]+)$", headers, re.MULTILINE)
        assert flags and int(flags.group(1), 16) & 0x8, "%s: no BIND_NOW" % binary
        assert not re.search(r"^\s*\d+ \.(comment|note)\s", headers, re.MULTILINE), binary
        # Branch protection: the functions' entries are landing pads.
        assert run("objdump", "-d", "--no-show-raw-insn", str(binary)).count("endbr64") > 100
    for program in ("pnerim", "nerim-batch"):
        assert "DYNAMIC" in run("objdump", "-f", str(root / "usr/bin" / program))  # PIE


def test_the_readme_and_the_examples_are_where_the_manual_page_says(root):
    documentation = root / "usr/share/doc/nerim"
    with gzip.open(documentation / "README.md.gz", "rt", encoding="utf-8") as readme:
        assert readme.read() == (SOURCE / "README.md").read_text(encoding="utf-8")
    for example in ("ocean-size/shark_survival.py", "slurm/sweep.sbatch"):
        shipped = documentation / "examples" / example
        assert shipped.read_bytes() == (SOURCE / "examples" / example).read_bytes()
    page = gzip.open(root / "usr/share/man/man1/nerim-batch.1.gz", "rt").read()
    assert "/usr/share/doc/nerim/examples" in page.replace("\\-", "-")


def completions(root, *words):
    """What bash offers for the last of words, with its completion loaded from the unpacked root as
    bash-completion loads it in an interactive shell."""
    script = """
source /usr/share/bash-completion/bash_completion
__load_completion nerim-batch || exit 3
function=$(complete -p nerim-batch | sed -E 's/.* -F ([^ ]+) .*/\\1/')
COMP_WORDS=("$@")
COMP_CWORD=$(($# - 1))
COMP_LINE="$*"
COMP_POINT=${#COMP_LINE}
"$function" nerim-batch "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
printf '%s\\n' "${COMPREPLY[@]}"
"""
    environment = dict(os.environ, XDG_DATA_DIRS=str(root / "usr/share"),
                       BASH_COMPLETION_USER_DIR=str(root / "nowhere"))
    return run("bash", "--norc", "--noprofile", "-c", script, "bash", "nerim-batch", *words,
               env=environment).split()


@pytest.mark.parametrize("words, offered", [
    (["sw"], ["sweep"]),
    ([""], ["--help", "--version", "merge", "run", "sweep"]),
    (["sweep", "--seed", "1", "fish-b"], ["fish-breed="]),
    (["sweep", "--runs", "2", "s"], ["shark-breed=", "shark-share=", "size=", "starve="]),
    (["run", "--st"], ["--starve", "--stop-on-extinction"]),
    (["sweep", "--runs", ""], []),  # a number of one's own
    (["merge", "--csv", "out.csv", "--"], ["--csv", "--help"]),
])
def test_bash_completes_commands_options_and_the_sweeps_settings(root, words, offered):
    assert sorted(completions(root, *words)) == offered


def test_bash_completes_file_names_where_a_file_is_taken(root, tmp_path):
    (tmp_path / "shard-0.csv").write_text("")
    prefix = str(tmp_path / "sha")
    assert completions(root, "run", "--csv", prefix) == [prefix + "rd-0.csv"]
    assert completions(root, "merge", prefix) == [prefix + "rd-0.csv"]


def xpm_pixels():
    """The window's icon as rows of RGBA values, from the XPM image in the program's source."""
    text = (SOURCE / "src/app/NerimIcon.cpp").read_text(encoding="utf-8")
    lines = re.findall(r'"([^"]*)"', text.split("{", 1)[1])
    width, height, count, _ = map(int, lines[0].split())
    colours = {}
    for line in lines[1:1 + count]:
        value = line[1:].split()[-1]
        colours[line[0]] = [0, 0, 0, 0] if value == "None" else [
            int(value[i:i + 2], 16) for i in (1, 3, 5)] + [255]
    rows = [[colours[key] for key in row] for row in lines[1 + count:1 + count + height]]
    assert len(rows) == height and all(len(row) == width for row in rows)
    return rows


def png_size(path):
    with open(path, "rb") as png:
        header = png.read(24)
    assert header.startswith(b"\x89PNG\r\n\x1a\n")
    return struct.unpack(">II", header[16:24])


def test_the_icon_is_the_windows_own_in_every_size(root):
    icons = root / "usr/share/icons/hicolor"
    for size in ICON_SIZES:
        assert png_size(icons / ("%dx%d/apps/%s.png" % (size, size, APP_ID))) == (size, size)
    drawn = (matplotlib.image.imread(icons / ("64x64/apps/%s.png" % APP_ID)) * 255).round()
    assert drawn.tolist() == xpm_pixels()
    for size in (128, 256):
        large = (matplotlib.image.imread(icons / ("%dx%d/apps/%s.png" % (size, size, APP_ID)))
                 * 255).round()
        # The same picture: each block of it, averaged, is the window's pixel, but where the
        # smooth edges of the shapes cross the pixels' steps.
        factor = size // 64
        blocks = large.reshape(64, factor, 64, factor, 4)
        difference = abs(blocks.mean(axis=(1, 3)) - drawn).max(axis=2)
        assert (difference <= 64).mean() > 0.95
        # Drawn at its size, not enlarged: an enlargement repeats each pixel over a whole block.
        pairs = large.reshape(size // 2, 2, size // 2, 2, 4)
        uneven = (pairs.max(axis=(1, 3)) != pairs.min(axis=(1, 3))).any(axis=2)
        assert uneven.mean() > 0.02


@pytest.mark.parametrize("program", ["pnerim", "nerim-batch"])
def test_the_programs_name_the_version_as_the_builds_do(root, program):
    built = {"pnerim": os.environ["NERIM_PROGRAM"], "nerim-batch": os.environ["NERIM_BATCH"]}
    installed = run(str(root / "usr/bin" / program), "--version")
    assert installed == run(built[program], "--version") == "%s %s\n" % (program, VERSION)


def test_nerim_batch_from_the_package_runs_as_the_builds(root):
    installed = run(str(root / "usr/bin/nerim-batch"), "run", *RUN)
    assert installed == run(os.environ["NERIM_BATCH"], "run", *RUN)
    assert installed.count("\n") == 301


def test_the_module_from_the_package_imports_under_debians_python_and_runs_as_the_build(root):
    # Only the unpacked root on the path: the build's module must not be the one imported.
    environment = dict(os.environ, PYTHONPATH=str(root / "usr/lib/python3/dist-packages"))
    script = """
import csv, sys, nerim
settings = nerim.Settings(fish_breed=4, starve=2)
print(nerim.__file__)
print(nerim.__version__)
import importlib.metadata
metadata = importlib.metadata.metadata("nerim")
print(metadata["Version"], metadata["License"])
csv.writer(sys.stdout, lineterminator="\\n").writerows(nerim.run(7, 300, settings).tolist())
"""
    lines = run("/usr/bin/python3", "-s", "-c", script, env=environment).splitlines()
    assert lines[0].startswith(str(root / "usr/lib/python3/dist-packages/nerim."))
    assert lines[1] == VERSION
    assert lines[2] == VERSION + " Apache-2.0"
    batch_rows = list(csv.reader(io.StringIO(run(os.environ["NERIM_BATCH"], "run", *RUN))))
    assert lines[3:] == [",".join(row) for row in batch_rows[1:]]


@pytest.mark.parametrize("page", ["pnerim", "nerim-batch"])
def test_the_manual_pages_render_without_warnings(root, page):
    environment = dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8")
    result = subprocess.run(["man", "--warnings", "-l", str(root / "usr/share/man/man1" /
                                                          (page + ".1.gz"))],
                            capture_output=True, text=True, env=environment, check=False)
    assert result.returncode == 0 and result.stderr == "", result.stderr
    assert re.search(r"^NAME\n\s+%s - " % re.escape(page), result.stdout, re.MULTILINE)
    assert "Nerim %s" % VERSION in result.stdout


def rendered(root, page):
    """The page as man shows it, in wide lines and without hyphens, so that words stay whole
    where a long paragraph still breaks."""
    environment = dict(os.environ, MANWIDTH="250", MANROFFOPT="-rHY=0", LC_ALL="C.UTF-8")
    return run("man", "-l", str(root / "usr/share/man/man1" / (page + ".1.gz")), env=environment)


def sections(page):
    """The page's sections by their headings."""
    return dict(re.findall(r"^([A-Z][A-Z ]*)\n(.*?)(?=^\S)", page, re.MULTILINE | re.DOTALL))


def options(text):
    return set(re.findall(r"(?<![\w-])--?[a-z][a-z0-9-]*", text))


@pytest.mark.parametrize("program", ["pnerim", "nerim-batch"])
def test_the_manual_page_and_the_help_name_the_same_options(root, program):
    built = {"pnerim": os.environ["NERIM_PROGRAM"], "nerim-batch": os.environ["NERIM_BATCH"]}
    help_text = run(built[program], "--help")
    # The examples and the references may name another program's options.
    described = {name: text for name, text in sections(rendered(root, program)).items()
                 if name not in ("EXAMPLES", "SEE ALSO")}
    assert options("\n".join(described.values())) == options(help_text)
    assert len(options(help_text)) >= 3


def test_nerim_batchs_synopsis_notes_and_exit_codes_are_its_helps(root):
    usage, _, notes = run(os.environ["NERIM_BATCH"], "--help").partition("\n\n")
    page = sections(rendered(root, "nerim-batch"))
    assert page["SYNOPSIS"].split() == usage.split()[1:]  # without "usage:"
    assert (page["CONVENTIONS"] + page["EXIT STATUS"]).split() == notes.split()


@contextlib.contextmanager
def x_server():
    """A display of its own: Xvfb picks a free number and writes it once it accepts clients.

    Without -noreset the server starts afresh whenever its last client leaves, such as an xdotool
    probe, and refuses the program that connects in that moment."""
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
                               "-nolisten", "tcp", "-noreset"], pass_fds=(write,),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    try:
        # Xvfb writes the number and its newline apart and ends when the second write finds the
        # pipe closed: read up to the newline.
        with os.fdopen(read, "rb") as announcement:
            number = announcement.readline().decode().strip()
        assert number, "Xvfb did not start"
        yield ":" + number
    finally:
        server.terminate()
        server.wait(timeout=30)


@contextlib.contextmanager
def program_on_a_display(command):
    """The command started on an X server of its own; killed at the end if still running."""
    with x_server() as display:
        environment = dict(os.environ, DISPLAY=display)
        environment.pop("QT_QPA_PLATFORM", None)
        program = subprocess.Popen(command, env=environment, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.PIPE, text=True)
        try:
            yield program, environment
        finally:
            if program.poll() is None:
                program.kill()
                program.wait()


def wait_for_window(program, environment, title, seconds=30):
    """The id of the program's visible window of this title, waited for while it runs."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline and program.poll() is None:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % title],
                               env=environment, capture_output=True, text=True,
                               check=False).stdout.split()
        if found:
            return found[0]
        time.sleep(0.2)
    ended = program.poll() is not None
    raise AssertionError("no window %r: %s" % (title, program.stderr.read() if ended
                                               else "still running"))


def test_the_window_from_the_package_is_matched_to_its_entry_and_shows_the_icon(root):
    entry = (root / "usr/share/applications" / (APP_ID + ".desktop")).read_text(encoding="utf-8")
    window_class = re.search(r"^StartupWMClass=(.*)$", entry, re.MULTILINE).group(1)
    with program_on_a_display([str(root / "usr/bin/pnerim")]) as (program, environment):
        window = wait_for_window(program, environment, "Nerim-Simulation")
        properties = run("xprop", "-id", window, "WM_CLASS", "_NET_WM_ICON", env=environment)
        # Desktops on X11 match the window's class to the entry's StartupWMClass.
        assert 'WM_CLASS(STRING) = "%s", ' % window_class in properties
        assert "Icon (64 x 64)" in properties
        run("xdotool", "windowfocus", "--sync", window, "key", "Escape", env=environment)
        assert program.wait(timeout=30) == 0
