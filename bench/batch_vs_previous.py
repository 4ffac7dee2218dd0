"""nerim-batch of this build against that of the commit before HEAD (its first parent), in one run.

The previous commit is exported into BUILD/previous and its nerim-batch built there alone; then both
run the same start in turn, and the least processor time of each counts, so that a busy moment of
the machine weighs on neither. Prints "batch chronons per second vs previous commit: <ratio>".
"""
import io
import pathlib
import resource
import shutil
import subprocess
import sys
import tarfile

ROUNDS = 5
CHRONONS = 40_000


def previous_build(build: pathlib.Path, commit: str) -> pathlib.Path:
    previous = build / "previous"
    stamp = previous / "commit"
    if not stamp.exists() or stamp.read_text().strip() != commit:
        shutil.rmtree(previous, ignore_errors=True)
        source = previous / "source"
        source.mkdir(parents=True)
        archive = subprocess.run(["git", "archive", commit], check=True, capture_output=True).stdout
        with tarfile.open(fileobj=io.BytesIO(archive)) as tar:
            tar.extractall(source)
        subprocess.run(["cmake", "-S", source, "-B", previous / "build", "-G", "Ninja",
                        "-DCMAKE_BUILD_TYPE=Release"], check=True, stdout=subprocess.DEVNULL)
        stamp.write_text(commit + "\n")
    subprocess.run(["cmake", "--build", previous / "build", "--target", "nerim-batch"], check=True,
                   stdout=subprocess.DEVNULL)
    return previous / "build" / "src" / "batch" / "nerim-batch"


def user_seconds(program: pathlib.Path) -> float:
    before = resource.getrusage(resource.RUSAGE_CHILDREN).ru_utime
    subprocess.run([program, "run", "--seed", "7", "--chronons", str(CHRONONS)], check=True,
                   stdout=subprocess.DEVNULL)
    return resource.getrusage(resource.RUSAGE_CHILDREN).ru_utime - before


def main():
    build = pathlib.Path(sys.argv[1]).resolve()
    found = subprocess.run(["git", "rev-parse", "--verify", "--quiet", "HEAD^1"],
                           capture_output=True, text=True)
    if found.returncode != 0:
        print("batch chronons per second vs previous commit: no previous commit")
        return
    commit = found.stdout.strip()
    previous = previous_build(build, commit)
    current = build / "src" / "batch" / "nerim-batch"
    best = {current: float("inf"), previous: float("inf")}
    for _ in range(ROUNDS):
        for program in best:
            best[program] = min(best[program], user_seconds(program))
    print(f"batch chronons per second vs previous commit ({commit[:7]}): "
          f"{best[previous] / best[current]:.3f}")


if __name__ == "__main__":
    main()
