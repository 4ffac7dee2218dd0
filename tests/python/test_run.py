"""nerim.run against nerim-batch run."""
import numpy as np
import pytest

import nerim
from census_rows import plain

# Seeds at both ends of their range, every setting away from its default, both variants, and
# the stop on a full ocean as well as on no fish.
CASES = [
    pytest.param(1, 300, nerim.Settings(), False, id="defaults"),
    pytest.param(42, 300, nerim.Settings(variant2=True), False, id="variant2"),
    pytest.param(7, 300, nerim.Settings(fish_share=30, shark_share=10, fish_breed=3,
                                        shark_breed=8, starve=2), False, id="every-setting"),
    pytest.param(0, 200, nerim.Settings(fish_breed=2, shark_breed=2, starve=1), False,
                 id="lowest-bounds"),
    pytest.param(2**64 - 1, 200, nerim.Settings(starve=255, fish_share=90), False,
                 id="largest-seed"),
    pytest.param(1, 2000, nerim.Settings(starve=1), True, id="stop-full"),
    pytest.param(3, 2000, nerim.Settings(fish_share=5, shark_share=60, starve=20), True,
                 id="stop-no-fish"),
]


@pytest.mark.parametrize("seed, chronons, settings, stop", CASES)
def test_run_equals_nerim_batch_run(batch_run, seed, chronons, settings, stop):
    rows = nerim.run(seed, chronons, settings, stop_on_extinction=stop)
    expected = batch_run(seed, chronons, settings, stop)
    np.testing.assert_array_equal(plain(rows), expected)
    if stop:
        assert len(rows) < chronons, "the case is meant to stop early"


def test_run_is_a_structured_array_of_int32():
    rows = nerim.run(5, 10)
    assert rows.dtype.names == ("chronon", "fish", "sharks")
    assert all(rows.dtype[name] == np.int32 for name in rows.dtype.names)
    np.testing.assert_array_equal(rows["chronon"], np.arange(1, 11))


def test_run_without_settings_uses_the_defaults():
    np.testing.assert_array_equal(nerim.run(9, 50), nerim.run(9, 50, nerim.Settings()))
