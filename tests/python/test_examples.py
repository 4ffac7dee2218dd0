"""The example of examples/ocean-size, scaled down: it runs, its rows are nerim-batch's runs,
and it draws its figure."""
import csv
import os
import pathlib
import subprocess
import sys

EXAMPLE = pathlib.Path(__file__).resolve().parents[2] / "examples" / "ocean-size" / "shark_survival.py"


def batch_sharks(size, seed, chronons):
    """The shark column of nerim-batch's run of the same start."""
    lines = subprocess.run(
        [os.environ["NERIM_BATCH"], "run", "--seed", str(seed), "--chronons", str(chronons),
         "--size", str(size)], check=True, capture_output=True, text=True).stdout.splitlines()
    return [int(line.split(",")[2]) for line in lines[1:]]


def test_the_ocean_size_example_counts_each_run_as_nerim_batch_runs_it(tmp_path):
    sizes, seeds, chronons = [8, 16, 24], 3, 400
    table, figure = tmp_path / "survival.csv", tmp_path / "survival.png"
    subprocess.run([sys.executable, str(EXAMPLE), "--sizes", *map(str, sizes), "--seeds",
                    str(seeds), "--chronons", str(chronons), "--jobs", "2", "--csv", str(table),
                    "--png", str(figure)], check=True)
    with open(table, newline="", encoding="utf-8") as file:
        rows = list(csv.DictReader(file))
    assert [(int(row["size"]), int(row["seed"])) for row in rows] == [
        (size, seed) for size in sizes for seed in range(1, seeds + 1)]
    outcomes = set()
    for row in rows:
        sharks = batch_sharks(int(row["size"]), int(row["seed"]), chronons)
        survived = sharks[-1] > 0
        outcomes.add(survived)
        assert row["survived"] == str(int(survived)), row
        expected = "" if survived else str(sharks.index(0) + 1)
        assert row["sharks_extinct"] == expected, row
        size = int(row["size"])
        assert float(row["fewest_sharks_per_1000_cells"]) == round(
            1000 * min(sharks) / (size * size), 3), row
    # The sizes are chosen so that the table holds both outcomes.
    assert outcomes == {True, False}
    assert figure.read_bytes().startswith(b"\x89PNG\r\n\x1a\n")
