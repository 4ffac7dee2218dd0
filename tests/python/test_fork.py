"""A process forked while another thread is inside a call (multiprocessing's fork context does
that) finds the module usable: the child's calls run and give what they give anywhere."""
import functools
import multiprocessing
import os
import threading
import time

import numpy as np

import nerim

# Long enough that the fork comes while the thread is still inside it.
LONG = (1, 50_000)


@functools.lru_cache
def expected(seed):
    return nerim.run(seed, 100)


def run_short(seed):
    return nerim.run(seed, 100)


def busy_thread():
    thread = threading.Thread(target=nerim.run, args=LONG)
    thread.start()
    time.sleep(0.3)
    return thread


def test_a_child_forked_beside_a_running_call_can_run():
    wanted = expected(5)
    thread = busy_thread()
    pid = os.fork()
    if pid == 0:
        os._exit(0 if np.array_equal(run_short(5), wanted) else 1)
    try:
        deadline = time.monotonic() + 30
        while (done := os.waitpid(pid, os.WNOHANG))[0] == 0 and time.monotonic() < deadline:
            time.sleep(0.05)
        assert done[0] == pid, "the forked child hangs"
        assert os.waitstatus_to_exitcode(done[1]) == 0
    finally:
        if done[0] == 0:
            os.kill(pid, 9)
            os.waitpid(pid, 0)
        thread.join()


def test_a_fork_pool_started_beside_a_running_call_works():
    wanted = [expected(seed) for seed in (5, 6)]
    thread = busy_thread()
    try:
        with multiprocessing.get_context("fork").Pool(2) as pool:
            rows = pool.map_async(run_short, (5, 6)).get(timeout=30)
    finally:
        thread.join()
    for got, want in zip(rows, wanted):
        np.testing.assert_array_equal(got, want)
