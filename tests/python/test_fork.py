"""A process forked while another thread is inside a call (multiprocessing's fork context does
that) finds the module usable: the child's calls run and give what they give anywhere, except on
an ocean that the other thread was stepping, which the child may hold halfway through a chronon."""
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


def busy_thread(call=nerim.run, args=LONG):
    thread = threading.Thread(target=call, args=args)
    thread.start()
    time.sleep(0.3)
    return thread


def child_exit_code(pid):
    """The exit code of the forked child; a child that hangs is killed and fails the test."""
    done = (0, 0)
    try:
        deadline = time.monotonic() + 30
        while (done := os.waitpid(pid, os.WNOHANG))[0] == 0 and time.monotonic() < deadline:
            time.sleep(0.05)
        assert done[0] == pid, "the forked child hangs"
        return os.waitstatus_to_exitcode(done[1])
    finally:
        if done[0] == 0:
            os.kill(pid, 9)
            os.waitpid(pid, 0)


def test_a_child_forked_beside_a_running_call_can_run():
    wanted = expected(5)
    thread = busy_thread()
    pid = os.fork()
    if pid == 0:
        os._exit(0 if np.array_equal(run_short(5), wanted) else 1)
    try:
        assert child_exit_code(pid) == 0
    finally:
        thread.join()


def stepped_in_child(busy, idle, wanted):
    """What the child finds: 0 when the busy ocean is refused and the idle one steps as before."""
    try:
        busy.step()
        return 1
    except RuntimeError as error:
        if "forked" not in str(error):
            return 2
    return 0 if np.array_equal(idle.step(100), wanted) else 3


def test_a_child_forked_beside_a_step_refuses_that_ocean_and_steps_others():
    busy, idle = nerim.Ocean(7), nerim.Ocean(5)
    wanted = expected(5)
    thread = busy_thread(busy.step, (LONG[1],))
    pid = os.fork()
    if pid == 0:
        os._exit(stepped_in_child(busy, idle, wanted))
    try:
        assert child_exit_code(pid) == 0
    finally:
        thread.join()
    # The parent's ocean went on as ever.
    assert busy.chronon == LONG[1] + 1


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


def test_a_child_forked_while_a_thread_reads_an_ocean_can_step_it():
    """The reading thread holds the ocean most of the time, at the fork too, more often than not:
    the child takes the ocean over from a thread it does not have."""
    ocean = nerim.Ocean(9, nerim.Settings(size=2048))
    stop = threading.Event()

    def read():
        while not stop.is_set():
            assert ocean.fish.shape == (2048, 2048)

    thread = busy_thread(read, ())
    pid = os.fork()
    if pid == 0:
        os._exit(0 if ocean.step()["chronon"][0] == 1 else 1)
    try:
        assert child_exit_code(pid) == 0
    finally:
        stop.set()
        thread.join()
