"""Oceans in several threads: each thread's ocean gives what it gives alone, while another
thread is inside a call on its own ocean too; calls on one ocean from several threads take
turns."""
import signal
import threading

import numpy as np
import pytest

import nerim

LAYERS = ("fish", "sharks", "hunger")

# Sizes and settings that differ from ocean to ocean, so that any crossing of one ocean's settings,
# move tables or random source into another's shows.
CASES = [(31, nerim.Settings(fish_breed=2, starve=1)),
         (32, nerim.Settings(fish_breed=3, starve=2, size=40)),
         (33, nerim.Settings(shark_breed=5, starve=3, size=100, variant2=True)),
         (34, nerim.Settings(fish_share=20, shark_share=20, size=13))]
CHRONONS = 200


def alone(seed, settings):
    """The rows and the layers of an ocean stepped with nothing else going on."""
    ocean = nerim.Ocean(seed, settings)
    rows = ocean.step(CHRONONS)
    return rows, [getattr(ocean, name) for name in LAYERS]


def test_threads_with_oceans_of_their_own_match_each_alone():
    expected = [alone(seed, settings) for seed, settings in CASES]
    results = [None] * len(CASES)

    def work(k):
        seed, settings = CASES[k]
        ocean = nerim.Ocean(seed, settings)
        stepped = np.concatenate([ocean.step(10) for _ in range(CHRONONS // 10)])
        results[k] = (nerim.run(seed, CHRONONS, settings), stepped,
                      [getattr(ocean, name) for name in LAYERS])

    threads = [threading.Thread(target=work, args=(k,)) for k in range(len(CASES))]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    for (rows, layers), (ran, stepped, stepped_layers) in zip(expected, results):
        np.testing.assert_array_equal(ran, rows)
        np.testing.assert_array_equal(stepped, rows)
        for got, want in zip(stepped_layers, layers):
            np.testing.assert_array_equal(got, want)


def test_calls_on_one_ocean_from_two_threads_take_turns():
    ocean = nerim.Ocean(35)
    calls = [[], []]
    both_ready = threading.Barrier(2)

    def work(made):
        both_ready.wait()
        for _ in range(30):
            made.append(ocean.step(20))

    threads = [threading.Thread(target=work, args=(made,)) for made in calls]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    blocks = sorted(calls[0] + calls[1], key=lambda rows: rows["chronon"][0])
    # Each call's rows are chronons in a row, as no other call came between them.
    np.testing.assert_array_equal(np.concatenate(blocks), nerim.run(35, 1200))


class Paused(Exception):
    """Ends the long step once the other thread has had its turn."""


def test_an_ocean_steps_while_another_thread_is_inside_a_step():
    """The long step runs in this (the main) thread, whose signal handlers it runs while it
    holds its ocean: the handler lets another thread step an ocean of its own to the end."""
    seed, settings = CASES[2]
    busy, other = nerim.Ocean(36), nerim.Ocean(seed, settings)
    other_rows, finished_inside = [], []

    def inside_the_long_step(_signum, _frame):
        helper = threading.Thread(target=lambda: other_rows.append(other.step(CHRONONS)))
        helper.start()
        # Only a thread that waits for the busy ocean's call could take longer: a hang, not a
        # matter of speed.
        helper.join(timeout=30)
        finished_inside.append(not helper.is_alive())
        raise Paused

    previous = signal.signal(signal.SIGUSR1, inside_the_long_step)
    timer = threading.Timer(0.3, signal.pthread_kill,
                            (threading.main_thread().ident, signal.SIGUSR1))
    try:
        timer.start()
        with pytest.raises(Paused):
            busy.step(5_000_000)
    finally:
        timer.cancel()
        signal.signal(signal.SIGUSR1, previous)
    # The signal came while the step was under way, not before it began.
    assert busy.chronon > 1
    assert finished_inside == [True]
    np.testing.assert_array_equal(other_rows[0], alone(seed, settings)[0])
