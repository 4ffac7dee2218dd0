"""What Debian's hardening flags cost: nerim-batch of this build, hardened as the package ships it,
against the same source built with the Release flags alone in BUILD/unhardened, timed side by side
(batch_timing). Prints "batch chronons per second, hardened vs release: <ratio>"."""
import pathlib
import subprocess
import sys

from batch_timing import least_user_seconds


def unhardened_build(build: pathlib.Path) -> pathlib.Path:
    source = pathlib.Path(__file__).resolve().parents[1]
    unhardened = build / "unhardened"
    if not (unhardened / "CMakeCache.txt").exists():
        subprocess.run(["cmake", "-S", source, "-B", unhardened, "-G", "Ninja",
                        "-DCMAKE_BUILD_TYPE=Release", "-DNERIM_HARDENING=OFF"], check=True,
                       stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", unhardened, "--target", "nerim-batch"], check=True,
                   stdout=subprocess.DEVNULL)
    return unhardened / "src" / "batch" / "nerim-batch"


def main():
    build = pathlib.Path(sys.argv[1]).resolve()
    release = unhardened_build(build)
    hardened = build / "src" / "batch" / "nerim-batch"
    hardened_seconds, release_seconds = least_user_seconds(hardened, release)
    print(f"batch chronons per second, hardened vs release: {release_seconds / hardened_seconds:.3f}")


if __name__ == "__main__":
    main()
