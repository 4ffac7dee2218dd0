"""What importing nerim tells a Python that cannot use it: one without NumPy, or one that the module
was not built for, learns so, and which Python the module was built for.

The tests run under the Python the module is built for. Other interpreters on this machine (the
one first on PATH, those under pyenv) are tried as well where there are any.
"""
import ast
import glob
import os
import platform
import shutil
import subprocess
import sys

import nerim
import pytest

MODULE_DIR = os.path.dirname(os.path.realpath(nerim.__file__))
MODULE_SUFFIX = os.path.basename(nerim.__file__)[len("nerim"):]
BUILT_FOR = "nerim was built for %s, Python %s" % (sys.executable, platform.python_version())

# The built module's folder seen as by a Python whose extension suffix is not the module's: only
# its source files.
SOURCES_ONLY = """
import importlib.machinery as machinery, os, sys
def sources_only(path):
    if os.path.realpath(path) != %r:
        raise ImportError(path)
    return machinery.FileFinder(path, (machinery.SourceFileLoader, machinery.SOURCE_SUFFIXES))
sys.path_hooks.insert(0, sources_only)
sys.path_importer_cache.clear()
""" % MODULE_DIR

HIDE_NUMPY = "import sys; sys.modules['numpy'] = None\n"


def run_python(python, code):
    """Runs code under python with the built module on its path; returns the process."""
    environment = dict(os.environ, PYTHONPATH=MODULE_DIR, PYTHONDONTWRITEBYTECODE="1")
    return subprocess.run([python, "-c", code], env=environment, capture_output=True, text=True,
                          timeout=60, check=False)


# What the tests need to know of an interpreter; any Python, 2.7 too, can run it.
DESCRIBE = """
import platform, sys
try:
    from importlib.machinery import EXTENSION_SUFFIXES as suffixes
except ImportError:
    import imp
    suffixes = [suffix for suffix, _, kind in imp.get_suffixes() if kind == imp.C_EXTENSION]
try:
    import numpy
    numpy_found = True
except ImportError:
    numpy_found = False
print(repr((sys.executable, platform.python_version(), list(suffixes), numpy_found)))
"""


class Interpreter:
    """A Python on this machine as the tests see it."""

    def __init__(self, executable, version, suffixes, numpy_found):
        self.executable = executable
        self.name = "%s, Python %s" % (executable, version)
        self.loads_the_module = MODULE_SUFFIX in suffixes
        self.numpy_found = numpy_found

    def __repr__(self):
        return self.name


def describe(python):
    """The interpreter python, or None when it does not run here."""
    try:
        result = subprocess.run([python, "-c", DESCRIBE], capture_output=True, text=True,
                                timeout=30, check=False)
    except OSError:
        return None
    return Interpreter(*ast.literal_eval(result.stdout)) if result.returncode == 0 else None


def interpreters():
    """This Python first, then the others that run here (once each, by their real paths)."""
    pyenv_root = os.environ.get("PYENV_ROOT", os.path.expanduser("~/.pyenv"))
    candidates = [sys.executable, shutil.which("python3")]
    candidates += sorted(glob.glob(os.path.join(pyenv_root, "versions", "*", "bin", "python")))
    found = {}
    for python in filter(None, candidates):
        interpreter = describe(python)
        if interpreter:
            found.setdefault(os.path.realpath(interpreter.executable), interpreter)
    return list(found.values())


def assert_import_error(result, *texts):
    assert result.returncode == 1, result.stderr
    last_line = result.stderr.strip().splitlines()[-1]
    assert last_line.startswith("ImportError: "), result.stderr
    for text in texts:
        assert text in last_line, last_line


INTERPRETERS = interpreters()
OTHER_BUILDS = [python for python in INTERPRETERS if not python.loads_the_module]


@pytest.mark.parametrize("python", [python for python in INTERPRETERS if python.loads_the_module],
                         ids=repr)
def test_without_numpy_the_import_says_so_and_names_the_python_it_was_built_for(python):
    result = run_python(python.executable,
                        (HIDE_NUMPY if python.numpy_found else "") + "import nerim")
    assert_import_error(result, "nerim needs NumPy, and this Python cannot import it",
                        python.name, BUILT_FOR)


def test_a_python_that_cannot_load_the_module_is_told_which_python_it_was_built_for():
    result = run_python(sys.executable, SOURCES_ONLY + "import nerim")
    assert_import_error(result, BUILT_FOR, "and this Python cannot load it: " + sys.executable,
                        "-DPython3_EXECUTABLE=" + sys.executable)


@pytest.mark.parametrize("python", OTHER_BUILDS or [
    pytest.param(None, marks=pytest.mark.skip(reason="no Python of another build here"))], ids=repr)
def test_another_interpreter_here_is_told_which_python_it_was_built_for(python):
    result = run_python(python.executable, "import nerim")
    assert_import_error(result, BUILT_FOR, "and this Python cannot load it: " + python.name)


def test_the_module_names_the_version():
    assert nerim.__version__ == os.environ["NERIM_VERSION"]


def test_the_module_carries_no_command_line_parser():
    # Scripts start runs through the ocean's own verbs; nerim-batch's parser would only add weight
    # and a second way in.
    symbols = subprocess.run(["nm", "--demangle", os.path.realpath(nerim.__file__)],
                             capture_output=True, text=True, timeout=60, check=True).stdout
    parser_symbols = [line for line in symbols.splitlines() if "CLI::" in line]
    assert parser_symbols == [], "%d of CLI11's symbols, e.g. %s" % (len(parser_symbols),
                                                                    parser_symbols[0])
