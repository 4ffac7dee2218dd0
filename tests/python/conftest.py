"""What the tests of the module share: nerim-batch to compare with."""
import csv
import io
import os
import subprocess

import numpy as np
import pytest

SETTING_NAMES = ("fish_share", "shark_share", "fish_breed", "shark_breed", "starve")


def batch_options(settings):
    """The command line options of nerim-batch run for settings."""
    options = []
    for name in SETTING_NAMES:
        options += ["--" + name.replace("_", "-"), str(getattr(settings, name))]
    return options + (["--variant2"] if settings.variant2 else [])


@pytest.fixture(name="batch")
def fixture_batch():
    """Runs nerim-batch with the given arguments and returns its CSV rows."""
    program = os.environ.get("NERIM_BATCH")
    if not program:
        pytest.fail("NERIM_BATCH must name the built nerim-batch (ctest sets it)")

    def batch(*arguments):
        result = subprocess.run([program, *arguments], check=True, capture_output=True,
                                text=True)
        return list(csv.reader(io.StringIO(result.stdout)))

    return batch


@pytest.fixture(name="batch_run")
def fixture_batch_run(batch):
    """The census rows of nerim-batch run, as an int array of shape (n, 3)."""

    def batch_run(seed, chronons, settings, stop_on_extinction=False):
        arguments = ["run", "--seed", str(seed), "--chronons", str(chronons),
                     *batch_options(settings)]
        if stop_on_extinction:
            arguments.append("--stop-on-extinction")
        header, *rows = batch(*arguments)
        assert header == ["chronon", "fish", "sharks"]
        return np.array(rows, dtype=np.int64)

    return batch_run
