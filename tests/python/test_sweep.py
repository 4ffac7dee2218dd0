"""nerim.sweep against nerim-batch sweep."""
import math
import os

import numpy as np
import pytest

import nerim

MEAN_COLUMNS = ("fish_mean", "sharks_mean")


def csv_cell(column, value):
    """A value of the module's table as nerim-batch sweep writes it."""
    if column in MEAN_COLUMNS:
        return f"{value:.2f}"
    if isinstance(value, (float, np.floating)) and math.isnan(value):
        return ""
    return str(int(value))


@pytest.mark.parametrize("grid, ranges, settings, options", [
    pytest.param({"fish_breed": range(3, 6, 2), "starve": range(1, 3)},
                 ["fish-breed=3..5:2", "starve=1..2"], nerim.Settings(), [], id="two-ranges"),
    pytest.param({"shark_share": 5}, ["shark-share=5..5"], nerim.Settings(variant2=True),
                 ["--variant2"], id="one-value-variant2"),
    pytest.param({"size": range(10, 31, 10), "starve": range(2, 4)},
                 ["size=10..30:10", "starve=2..3"], nerim.Settings(), [], id="swept-size"),
    pytest.param({"starve": 2}, ["starve=2..2"], nerim.Settings(size=20), ["--size", "20"],
                 id="settings-size"),
    pytest.param({"starve": 2}, ["starve=2..2"], nerim.Settings(size=72), ["--size", "72"],
                 id="window-size-no-column"),
    pytest.param({"size": 72, "starve": 2}, ["size=72..72", "starve=2..2"], nerim.Settings(), [],
                 id="grid-size-72-no-column"),
    pytest.param({"size": range(72, 73)}, ["size=72..72"], nerim.Settings(), [],
                 id="grid-range-72-no-column"),
    pytest.param({"size": range(40, 73, 32)}, ["size=40..72:32"], nerim.Settings(), [],
                 id="grid-range-to-72"),
])
def test_sweep_equals_nerim_batch_sweep(batch, grid, ranges, settings, options):
    table = nerim.sweep(3, 300, 2, grid=grid, jobs=2, settings=settings)
    header, *rows = batch("sweep", "--seed", "3", "--chronons", "300", "--runs", "2",
                          "--jobs", "2", *ranges, *options)
    assert list(table.dtype.names) == header
    # One rule for every form: a size column exactly when some ocean is not 72 cells wide.
    sizes = grid.get("size", settings.size)
    sizes = sizes if isinstance(sizes, range) else [sizes]
    assert ("size" in header) == any(size != 72 for size in sizes)
    assert [[csv_cell(name, row[name]) for name in header] for row in table] == rows


def test_a_sweep_row_repeats_as_a_run():
    table = nerim.sweep(4, 200, 3, grid={"starve": range(2, 4)})
    row = table[4]
    settings = nerim.Settings(starve=int(row["starve"]))
    rows = nerim.run(int(row["seed"]), 200, settings)
    assert (rows["fish"].min(), rows["fish"].max()) == (row["fish_min"], row["fish_max"])
    assert rows["sharks"].mean() == pytest.approx(row["sharks_mean"])


def test_jobs_do_not_change_the_table():
    grid = {"fish_breed": range(2, 5)}
    alone, shared = (nerim.sweep(5, 100, 2, grid=grid, jobs=jobs) for jobs in (1, 3))
    # Column by column, where NaN matches NaN.
    for name in alone.dtype.names:
        np.testing.assert_array_equal(alone[name], shared[name])


def test_jobs_beyond_four_per_processor_are_lowered_with_a_warning():
    processors = len(os.sched_getaffinity(0))
    jobs = 4 * processors + 1
    with pytest.warns(UserWarning, match=f"^jobs={jobs} is more than 4 workers per processor, of "
                                         f"which there are {processors}; using {4 * processors}$"):
        table = nerim.sweep(6, 20, 1, grid={"fish_breed": range(2, 4)}, jobs=jobs)
    assert table["fish_breed"].tolist() == [2, 3]
