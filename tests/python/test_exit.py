"""A script that ends while a daemon thread is inside a long call exits with its own status, as
with any other extension's long call: the thread is left behind, the process is not aborted."""
import subprocess
import sys
import textwrap

import pytest

# Each would compute for minutes; the main thread ends the script once the call has begun.
CALLS = {
    "run": "nerim.run(1, 10**8)",
    "step": "nerim.Ocean(1).step(10**8)",
    "sweep": "nerim.sweep(1, 10**8, 2, jobs=2)",
    # Waiting for an ocean that another daemon thread steps.
    "wait": "busy = nerim.Ocean(2); threading.Thread(target=busy.step, args=(10**8,), "
            "daemon=True).start(); time.sleep(0.1); busy.census",
}

SCRIPT = textwrap.dedent("""
    import sys
    import threading
    import time
    import nerim

    entered = threading.Event()

    def call():
        entered.set()
        {call}

    threading.Thread(target=call, daemon=True).start()
    entered.wait()
    time.sleep(0.3)
    sys.exit(3)
""")


@pytest.mark.parametrize("attempt", range(3))
@pytest.mark.parametrize("call", CALLS.values(), ids=CALLS.keys())
def test_a_script_ends_with_its_own_status_while_a_daemon_thread_computes(call, attempt):
    result = subprocess.run([sys.executable, "-c", SCRIPT.format(call=call)], capture_output=True,
                            text=True, timeout=60, check=False)
    assert (result.returncode, result.stderr) == (3, "")
