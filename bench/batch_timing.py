"""The processor time of nerim-batch programs, timed side by side: each runs the same start in
turn, and the least user time of each over the rounds counts, so that a busy moment of the machine
weighs on neither."""
import pathlib
import resource
import subprocess

ROUNDS = 5
CHRONONS = 40_000


def user_seconds(program: pathlib.Path) -> float:
    before = resource.getrusage(resource.RUSAGE_CHILDREN).ru_utime
    subprocess.run([program, "run", "--seed", "7", "--chronons", str(CHRONONS)], check=True,
                   stdout=subprocess.DEVNULL)
    return resource.getrusage(resource.RUSAGE_CHILDREN).ru_utime - before


def least_user_seconds(*programs: pathlib.Path) -> list:
    best = [float("inf")] * len(programs)
    for _ in range(ROUNDS):
        for index, program in enumerate(programs):
            best[index] = min(best[index], user_seconds(program))
    return best
