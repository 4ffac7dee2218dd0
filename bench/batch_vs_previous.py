"""nerim-batch of this build against that of the commit before HEAD (its first parent), in one run.

The previous commit is exported into BUILD/previous and its nerim-batch built there alone; then both
are timed side by side (batch_timing). Prints "batch chronons per second vs previous commit: <ratio>".
"""
import io
import pathlib
import shutil
import subprocess
import sys
import tarfile

from batch_timing import least_user_seconds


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
    current_seconds, previous_seconds = least_user_seconds(current, previous)
    print(f"batch chronons per second vs previous commit ({commit[:7]}): "
          f"{previous_seconds / current_seconds:.3f}")


if __name__ == "__main__":
    main()
