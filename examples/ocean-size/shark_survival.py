"""How the sharks' survival depends on the size of the ocean.

For each side length, many runs of the default settings from different seeds: the share of runs
whose sharks are still alive after the given number of chronons, with a 95 % interval, and how
close the sharks came to dying out: their lowest count during the run, per 1,000 cells. Small
oceans lose their sharks: a few unlucky chronons leave every shark far from fish at once. Large
ones carry waves of fish and sharks in many places at once, which never all ebb together.

    PYTHONPATH=build/src/python python3 examples/ocean-size/shark_survival.py

writes shark-survival.csv (one row per run) and shark-survival.png. Each run is an ordinary
`nerim.run`, so any row can be repeated with
`nerim-batch run --seed <seed> --size <size> --chronons <chronons>`.
"""
import argparse
import concurrent.futures
import csv
import math
import os

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402 (the backend is chosen first)

import nerim  # noqa: E402

DEFAULT_SIZES = [16, 20, 24, 28, 32, 40, 48, 64, 96, 128, 192, 256]


def one_run(size, seed, chronons):
    """Whether the sharks lived to the end, else the first chronon that counted none of them (no
    shark is born once all are gone), and their lowest count per 1,000 cells."""
    rows = nerim.run(seed, chronons, nerim.Settings(size=size))
    sharks = rows["sharks"]
    survived = bool(sharks[-1] > 0)
    extinct = None if survived else int(rows["chronon"][(sharks == 0).argmax()])
    return {"size": size, "seed": seed, "survived": survived, "sharks_extinct": extinct,
            "fewest_sharks_per_1000_cells": round(1000 * int(sharks.min()) / (size * size), 3)}


def wilson_interval(successes, trials, z=1.96):
    """A 95 % interval for a share that stays sensible at 0 and 1."""
    share = successes / trials
    centre = (share + z * z / (2 * trials)) / (1 + z * z / trials)
    half = z * math.sqrt(share * (1 - share) / trials + z * z / (4 * trials * trials))
    half /= 1 + z * z / trials
    return max(0.0, centre - half), min(1.0, centre + half)


def survey(sizes, seeds, chronons, jobs):
    """Every run, on as many threads as asked: each ocean is an object of its own."""
    tasks = [(size, seed) for size in sizes for seed in range(1, seeds + 1)]
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        return list(pool.map(lambda task: one_run(*task, chronons), tasks))


def write_rows(results, path):
    with open(path, "w", newline="", encoding="utf-8") as file:
        writer = csv.DictWriter(file, fieldnames=list(results[0]))
        writer.writeheader()
        for row in results:
            writer.writerow({**row, "survived": int(row["survived"]),
                             "sharks_extinct": "" if row["sharks_extinct"] is None
                             else row["sharks_extinct"]})


def median(values):
    ordered = sorted(values)
    middle = len(ordered) // 2
    return (ordered[middle] + ordered[~middle]) / 2


def draw(results, sizes, seeds, chronons, path):
    shares, lows, highs, fewest = [], [], [], []
    for size in sizes:
        runs = [row for row in results if row["size"] == size]
        survived = sum(row["survived"] for row in runs)
        low, high = wilson_interval(survived, len(runs))
        shares.append(survived / len(runs))
        lows.append(shares[-1] - low)
        highs.append(high - shares[-1])
        fewest.append(median(row["fewest_sharks_per_1000_cells"] for row in runs))

    fig, (share_axis, fewest_axis) = plt.subplots(1, 2, figsize=(11, 4.2))
    share_axis.errorbar(sizes, shares, yerr=[lows, highs], marker="o", capsize=3, color="#d00000")
    share_axis.set(xscale="log", ylim=(-0.05, 1.05), xlabel="side of the ocean (cells)",
                   ylabel="share of runs with sharks alive",
                   title=f"Sharks alive after {chronons:,} chronons ({seeds} seeds per side)")
    fewest_axis.plot(sizes, fewest, marker="o", color="#d00000")
    fewest_axis.set(xscale="log", ylim=(0, None), xlabel="side of the ocean (cells)",
                    ylabel="sharks per 1,000 cells (median of the seeds)",
                    title="The fewest sharks during a run")
    for axis in (share_axis, fewest_axis):
        axis.set_xticks(sizes)
        axis.set_xticklabels([str(size) for size in sizes], fontsize=8)
        axis.minorticks_off()
        axis.grid(alpha=0.3)
    fig.tight_layout()
    fig.savefig(path, dpi=80)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--sizes", type=int, nargs="+", default=DEFAULT_SIZES)
    parser.add_argument("--seeds", type=int, default=24, help="runs per side (default 24)")
    parser.add_argument("--chronons", type=int, default=10_000)
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    parser.add_argument("--csv", default="shark-survival.csv")
    parser.add_argument("--png", default="shark-survival.png")
    args = parser.parse_args()
    if args.seeds < 1 or args.jobs < 1:
        parser.error("--seeds and --jobs must be at least 1")
    sizes = sorted(set(args.sizes))
    results = survey(sizes, args.seeds, args.chronons, args.jobs)
    write_rows(results, args.csv)
    draw(results, sizes, args.seeds, args.chronons, args.png)


if __name__ == "__main__":
    main()
