"""Wrong types and values raise Python exceptions that name what is wrong."""
import copy
import multiprocessing
import pickle
import warnings

import numpy as np
import pytest

import nerim


def set_settings(value):
    nerim.Ocean(1).settings = value


def set_chronon():
    nerim.Ocean(1).chronon = 5


CASES = [
    # The settings' ranges.
    (lambda: nerim.Settings(fish_share=0), ValueError, "fish_share must be at least 1, not 0"),
    (lambda: nerim.Settings(shark_share=-3), ValueError, "shark_share"),
    (lambda: nerim.Settings(fish_breed=1), ValueError, "fish_breed must be at least 2"),
    (lambda: nerim.Settings(shark_breed=1), ValueError, "shark_breed"),
    (lambda: nerim.Settings(starve=0), ValueError, "starve must be from 1 to 255, not 0"),
    (lambda: nerim.Settings(starve=256), ValueError, "starve"),
    (lambda: nerim.Settings(fish_share=2**40), ValueError, "fish_share"),
    (lambda: nerim.Settings().replace(starve=0), ValueError, "starve"),
    (lambda: nerim.Settings(size=2**64), ValueError,
     "size must be from 1 to 4096, not 18446744073709551616"),
    (lambda: nerim.Settings().replace(size=0), ValueError, "size must be from 1 to 4096, not 0"),
    # The settings' types.
    (lambda: nerim.Settings(fish_breed="6"), TypeError, "fish_breed"),
    (lambda: nerim.Settings(fish_breed=6.0), TypeError, "fish_breed"),
    (lambda: nerim.Settings(size=72.0), TypeError, "size must be an int, not float"),
    (lambda: nerim.Settings(size=True), TypeError, "size must be an int, not bool"),
    (lambda: nerim.Settings(50), TypeError,
     r"Settings\(\) takes keyword arguments only \(fish_share, shark_share, fish_breed, "
     r"shark_breed, starve, size and variant2\), not 1 positional"),
    # An unknown name, and the names there are.
    (lambda: nerim.Settings(bogus=1), TypeError,
     r"Settings\(\) got an unexpected keyword argument 'bogus'; the settings are fish_share, "
     r"shark_share, fish_breed, shark_breed, starve, size and variant2$"),
    (lambda: nerim.Settings(fish_breed=4, fish_bred=5), TypeError, "'fish_bred'; the settings"),
    (lambda: nerim.Settings().replace(fishy=3), TypeError,
     r"replace\(\) got an unexpected keyword argument 'fishy'; the settings are fish_share,"),
    # Runs and oceans.
    (lambda: nerim.run(-1, 10), ValueError,
     "seed must be from 0 to 18446744073709551615, not -1"),
    (lambda: nerim.run(1, 0), ValueError, "chronons must be from 1 to 100000000"),
    (lambda: nerim.run(1, 100_000_001), ValueError, "chronons"),
    (lambda: nerim.run(1, 10, {"starve": 2}), TypeError,
     "settings must be a nerim.Settings or None, not dict"),
    (lambda: nerim.run(1, 10, stop_on_extinction="yes"), TypeError, "stop_on_extinction"),
    (lambda: nerim.Ocean("1"), TypeError, "seed"),
    (lambda: nerim.Ocean(1).step(0), ValueError, "n must be from 1"),
    (lambda: set_settings(None), TypeError, "Settings"),
    (set_chronon, AttributeError, ""),
    # Whole numbers of any size get their range; bools are no counts, NumPy's ints are.
    (lambda: nerim.run(2**64, 10), ValueError, "seed must be from 0 to 18446744073709551615"),
    (lambda: nerim.Ocean(-1), ValueError, "seed must be from 0 to 18446744073709551615, not -1"),
    (lambda: nerim.Settings(fish_breed=2**64), ValueError,
     "fish_breed must be from 2 to 2147483647, not 18446744073709551616"),
    (lambda: nerim.Settings(fish_breed=2**31), ValueError,
     "fish_breed must be from 2 to 2147483647, not 2147483648"),
    (lambda: nerim.Settings(fish_breed=np.int64(2**40)), ValueError, "fish_breed must be from"),
    (lambda: nerim.run(1, True), TypeError, "chronons must be an int, not bool"),
    (lambda: nerim.run(True, 10), TypeError, "seed must be an int, not bool"),
    (lambda: nerim.Settings(starve=np.bool_(True)), TypeError, "starve must be an int, not bool"),
    (lambda: nerim.Ocean(1).step(True), TypeError, "n must be an int, not bool"),
    (lambda: nerim.sweep(1, 10, True), TypeError, "runs must be an int, not bool"),
    (lambda: nerim.sweep(1, 10, 1, jobs=False), TypeError, "jobs must be an int, not bool"),
    (lambda: nerim.sweep(1, 10, 1, grid={"starve": True}), TypeError,
     r"grid\['starve'\] must be an int, not bool"),
    (lambda: nerim.Settings(variant2=1), TypeError, "variant2 must be True or False, not int"),
    (lambda: nerim.run(1, 10, stop_on_extinction=1), TypeError,
     "stop_on_extinction must be True or False, not int"),
    (lambda: nerim.run(1, 10, settings=3), TypeError,
     "settings must be a nerim.Settings or None, not int"),
    (lambda: nerim.sweep(1, 10, 1, grid={"starve": range(2, 2**70)}), ValueError,
     r"grid\['starve'\]'s last value must be from 1 to 255, not 1180591620717411303423"),
    (lambda: nerim.sweep(1, 10, 1, grid={"starve": range(1, 10, 2**70)}), ValueError,
     r"grid\['starve'\]'s step must be from 1 to 255"),
    (lambda: nerim.sweep(1, 2**40, 1), ValueError, "chronons must be from 1 to 100000000"),
    (lambda: nerim.Ocean(1).save(3), TypeError, "path must be a path .* not int"),
    (lambda: nerim.Ocean.load(None), TypeError, "path must be a path .* not NoneType"),
    # Sweeps.
    (lambda: nerim.sweep(1, 10, 0), ValueError, "runs must be from 1"),
    (lambda: nerim.sweep(1, 0, 1), ValueError, "chronons"),
    (lambda: nerim.sweep(1, 10, 1, jobs=0), ValueError, "jobs must be from 1 to 1024"),
    (lambda: nerim.sweep(1, 10, 1, grid={"fishy": 3}), ValueError, "no setting named 'fishy'"),
    (lambda: nerim.sweep(1, 10, 1, grid={"fish-share": 3}), ValueError,
     "no setting named 'fish-share'"),
    (lambda: nerim.sweep(1, 10, 1, grid={"size": range(4000, 4100)}), ValueError,
     r"grid\['size'\]'s last value must be from 1 to 4096, not 4099"),
    (lambda: nerim.sweep(1, 10, 1, grid={3: 3}), TypeError, "keys"),
    (lambda: nerim.sweep(1, 10, 1, grid={"starve": [1, 2]}), TypeError,
     r"grid\['starve'\] must be a range or an int, not list"),
    (lambda: nerim.sweep(1, 10, 1, grid={"starve": range(3, 1)}), ValueError, "holds no value"),
    (lambda: nerim.sweep(1, 10, 1, grid={"starve": range(3, 1, -1)}), ValueError, "upwards"),
    (lambda: nerim.sweep(1, 10, 1, grid={"starve": range(250, 260)}), ValueError,
     r"grid\['starve'\]'s last value must be from 1 to 255, not 259"),
    (lambda: nerim.sweep(1, 10, 1, grid={"fish_breed": range(0, 3)}), ValueError, "first value"),
    (lambda: nerim.sweep(1, 10, 1000, grid={"fish_breed": range(2, 1100)}), ValueError,
     "number of runs"),
    (lambda: nerim.sweep(1, 10, 1, grid="starve"), TypeError, "grid"),
]


@pytest.mark.parametrize("call, error, message", CASES)
def test_bad_arguments_raise(call, error, message):
    with pytest.raises(error, match=message):
        call()


NUMPY_VALUES = [
    pytest.param(lambda: nerim.Settings(fish_breed=np.int64(4)), id="settings"),
    pytest.param(lambda: nerim.run(np.uint64(1), np.int32(5)), id="run"),
    pytest.param(lambda: nerim.Ocean(np.int16(1)).step(np.int8(2)), id="ocean"),
    pytest.param(lambda: nerim.sweep(np.uint64(1), np.int64(20), np.int64(1),
                                     grid={"fish_breed": np.int64(4)}, jobs=np.int64(1)),
                 id="sweep"),
]


@pytest.mark.parametrize("call", NUMPY_VALUES)
def test_numpy_integers_count_as_ints(call):
    call()


def test_numpy_integers_give_what_ints_give():
    grid = nerim.sweep(1, 20, 1, grid={"fish_breed": np.int64(4)}, jobs=1)
    assert grid["fish_breed"].tolist() == [4]
    np.testing.assert_array_equal(nerim.run(np.uint64(7), np.int32(30)), nerim.run(7, 30))


SETTINGS = nerim.Settings(fish_share=30, shark_share=10, fish_breed=4, shark_breed=9, starve=5,
                          size=40, variant2=True)


@pytest.mark.parametrize("duplicate", [
    *(pytest.param(lambda s, protocol=protocol: pickle.loads(pickle.dumps(s, protocol=protocol)),
                   id=f"pickle-protocol-{protocol}")
      for protocol in range(pickle.HIGHEST_PROTOCOL + 1)),
    pytest.param(copy.copy, id="copy"),
    pytest.param(copy.deepcopy, id="deepcopy"),
])
def test_settings_pickle_and_copy(duplicate):
    again = duplicate(SETTINGS)
    assert again == SETTINGS
    assert repr(again) == repr(SETTINGS)


def run_with_settings(settings):
    return nerim.run(3, 20, settings)


def test_a_spawned_pool_takes_settings():
    with multiprocessing.get_context("spawn").Pool(1) as pool:
        rows = pool.apply_async(run_with_settings, (SETTINGS,)).get(timeout=60)
    np.testing.assert_array_equal(rows, run_with_settings(SETTINGS))


FISH_LOST = ("above 255, which the window's 8-bit breeding counters never reach: no fish ever "
             "breeds, and each fish is lost once its counter passes 255$")
SHARK_LOST = FISH_LOST.replace("fish", "shark")


@pytest.mark.parametrize("call, message", [
    (lambda: nerim.Settings(fish_breed=257), "^fish_breed=257 is " + FISH_LOST),
    (lambda: nerim.Settings(size=5).replace(shark_breed=256), "^shark_breed=256 is " + SHARK_LOST),
    (lambda: nerim.sweep(1, 10, 1, grid={"fish_breed": range(250, 261, 5)}, jobs=1),
     r"^grid\['fish_breed'\] goes " + FISH_LOST),
    (lambda: nerim.sweep(1, 10, 1, grid={"shark_breed": 300}, jobs=1),
     r"^grid\['shark_breed'\] = 300 is " + SHARK_LOST),
])
def test_a_breeding_time_above_255_is_taken_with_a_warning(call, message):
    with pytest.warns(UserWarning, match=message) as warned:
        call()
    assert len(warned) == 1


def test_breeding_times_up_to_255_give_no_warning():
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        nerim.Settings(fish_breed=255, shark_breed=255)
        nerim.sweep(1, 10, 1, grid={"fish_breed": range(250, 259, 5)}, jobs=1)


def test_a_breeding_time_above_255_runs_as_the_window_runs_it():
    with pytest.warns(UserWarning):
        settings = nerim.Settings(fish_breed=257, size=8)
    rows = nerim.run(1, 300, settings)
    assert rows["fish"][0] > 0
    assert rows["fish"][-1] == 0
