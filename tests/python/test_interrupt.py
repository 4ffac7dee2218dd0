"""Ctrl-C ends a long call within a second, as it ends any Python code, and a sweep's workers
with it. Each case runs in an interpreter of its own, which the test interrupts."""
import select
import signal
import subprocess
import sys
import textwrap
import time

import pytest

# Each prints "started" just before its call and "interrupted" when KeyboardInterrupt arrives;
# the calls would take minutes.
CALLS = {
    "run": "nerim.run(1, 5_000_000)",
    "step": "nerim.Ocean(1).step(5_000_000)",
    "sweep": "nerim.sweep(1, 5_000_000, 2, jobs=2)",
    # Waiting for an ocean that another thread steps.
    "wait": "ocean = nerim.Ocean(1); threading.Thread(target=ocean.step, args=(5_000_000,), "
            "daemon=True).start(); time.sleep(0.2); ocean.census",
}

SCRIPT = textwrap.dedent("""
    import os
    import threading
    import time
    import nerim
    print("started", flush=True)
    try:
        {call}
    except KeyboardInterrupt:
        print("interrupted", flush=True)
    # A worker that was stopped is reaped too: no child is left.
    try:
        os.waitpid(-1, os.WNOHANG)
        print("a child is left", flush=True)
    except ChildProcessError:
        print("no child", flush=True)
    # Without waiting for a thread that may still be stepping.
    os._exit(0)
""")


@pytest.mark.parametrize("call", CALLS.values(), ids=CALLS.keys())
def test_ctrl_c_ends_a_long_call_within_a_second(call):
    with subprocess.Popen([sys.executable, "-c", SCRIPT.format(call=call)],
                          stdout=subprocess.PIPE, text=True) as child:
        try:
            assert child.stdout.readline() == "started\n"
            time.sleep(1.0)
            interrupted_at = time.monotonic()
            child.send_signal(signal.SIGINT)
            # Without an answer in a few seconds the call runs on: a failure, not a wait.
            if not select.select([child.stdout], [], [], 5)[0]:
                pytest.fail("the call went on after Ctrl-C")
            answer = child.stdout.readline()
            delay = time.monotonic() - interrupted_at
            rest = child.stdout.read()
        finally:
            child.kill()
    assert answer == "interrupted\n"
    assert delay < 1.0
    assert rest == "no child\n"
