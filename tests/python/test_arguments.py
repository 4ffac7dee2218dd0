"""Wrong types and values raise Python exceptions that name what is wrong."""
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
    # The settings' types.
    (lambda: nerim.Settings(fish_breed="6"), TypeError, "fish_breed"),
    (lambda: nerim.Settings(fish_breed=6.0), TypeError, "fish_breed"),
    (lambda: nerim.Settings(variant2=1), TypeError, "variant2"),
    (lambda: nerim.Settings(50), TypeError, "incompatible"),
    (lambda: nerim.Settings().replace(fishy=3), TypeError, "fishy"),
    # Runs and oceans.
    (lambda: nerim.run(-1, 10), TypeError, "seed"),
    (lambda: nerim.run(1, 0), ValueError, "chronons must be from 1 to 100000000"),
    (lambda: nerim.run(1, 100_000_001), ValueError, "chronons"),
    (lambda: nerim.run(1, 10, {"starve": 2}), TypeError, "settings"),
    (lambda: nerim.run(1, 10, stop_on_extinction="yes"), TypeError, "stop_on_extinction"),
    (lambda: nerim.Ocean("1"), TypeError, "seed"),
    (lambda: nerim.Ocean(1).step(0), ValueError, "n must be from 1"),
    (lambda: set_settings(None), TypeError, "Settings"),
    (set_chronon, AttributeError, ""),
    # Sweeps.
    (lambda: nerim.sweep(1, 10, 0), ValueError, "runs must be from 1"),
    (lambda: nerim.sweep(1, 0, 1), ValueError, "chronons"),
    (lambda: nerim.sweep(1, 10, 1, jobs=0), ValueError, "jobs must be from 1 to 1024"),
    (lambda: nerim.sweep(1, 10, 1, grid={"fishy": 3}), ValueError, "no setting named 'fishy'"),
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
