"""A run's rows are built where the array keeps them: the memory peaks at the rows themselves,
not at a copy or at a vector grown by doubling."""
import subprocess
import sys
import textwrap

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
