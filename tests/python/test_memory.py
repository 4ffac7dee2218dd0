"""A run's rows are built where the array keeps them: the memory peaks at the rows themselves,
not at a copy or at a vector grown by doubling."""
import subprocess
import sys
import textwrap

import pytest

# Just over 2**17 rows: a vector grown by doubling would hold 2**17 rows twice at once when it last
# grows, almost twice the rows. (Pages that were reserved but never written cost nothing.)
ROWS = 2**17 + 1000
# The peak of this process alone: ru_maxrss would start at the parent's peak, kept across exec.
SCRIPT = textwrap.dedent("""
    import nerim

    def kilobytes(field):
        with open("/proc/self/status") as status:
            for line in status:
                if line.startswith(field + ":"):
                    return int(line.split()[1])

    nerim.run(3, 10)
    with open("/proc/self/clear_refs", "w") as clear:
        clear.write("5")  # the peak starts again from here
    before = kilobytes("VmRSS")
    rows = nerim.run(3, {rows})
    print((kilobytes("VmHWM") - before) * 1024, rows.nbytes)
""").format(rows=ROWS)


def test_a_run_peaks_at_its_rows():
    result = subprocess.run([sys.executable, "-c", SCRIPT], check=True, capture_output=True,
                            text=True)
    grown, nbytes = map(int, result.stdout.split())
    assert nbytes == ROWS * 12
    assert grown <= 1.2 * nbytes


# Under a limit on the address space of 150 MB above what the interpreter holds.
OUT_OF_MEMORY = textwrap.dedent("""
    import resource
    import nerim

    with open("/proc/self/status") as status:
        size = next(int(line.split()[1]) for line in status if line.startswith("VmSize:"))
    limit = (size + 150_000) * 1024
    resource.setrlimit(resource.RLIMIT_AS, (limit, limit))
    try:
        {call}
    except MemoryError as error:
        print(error)
""")


@pytest.mark.parametrize("call, message", [
    ("nerim.Ocean(1, nerim.Settings(size=4096))",
     "not enough memory for an ocean of 4096 × 4096 cells (about 235 MB)"),
    ("nerim.run(1, 10, nerim.Settings(size=4096))",
     "not enough memory for an ocean of 4096 × 4096 cells (about 235 MB)"),
    ("nerim.run(1, 100_000_000)",
     "not enough memory for the census of 100000000 chronons (about 1200 MB)"),
    ("nerim.sweep(1, 3, 2, jobs=2, settings=nerim.Settings(size=4096))",
     "not enough memory for one worker of the sweep: it needs about 239 MB for an ocean of "
     "4096 × 4096 cells and the census of 3 chronons, and only "),
])
def test_memory_that_runs_out_is_a_memory_error_in_words(call, message):
    result = subprocess.run([sys.executable, "-c", OUT_OF_MEMORY.format(call=call)],
                            capture_output=True, text=True, check=False)
    assert result.returncode == 0, result.stderr
    assert result.stdout.startswith(message)
