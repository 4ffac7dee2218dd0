"""nerim.Ocean: stepping, its arrays, its settings, and several oceans side by side."""
import numpy as np
import pytest

import nerim
from pcg32 import Pcg32

SIDE = 72


def stepped_rows(ocean, steps, per_call=1):
    """The rows of steps board updates, made per_call at a time."""
    return np.concatenate([ocean.step(per_call) for _ in range(steps // per_call)])


@pytest.mark.parametrize("per_call", [1, 7, 70])
def test_steps_make_the_rows_of_a_run(per_call):
    settings = nerim.Settings(fish_breed=4, starve=2)
    rows = stepped_rows(nerim.Ocean(11, settings), 70, per_call)
    np.testing.assert_array_equal(rows, nerim.run(11, 70, settings))


@pytest.mark.parametrize("size", [SIDE, 1, 5, 130])
def test_chronon_and_census_show_the_row_the_next_step_records(size):
    settings = nerim.Settings(size=size, shark_share=10)
    ocean = nerim.Ocean(12, settings)
    seen = []
    for _ in range(40):
        seen.append((ocean.chronon, *ocean.census))
        ocean.step()
    expected = nerim.run(12, 40, settings)
    assert seen == [tuple(int(value) for value in row) for row in expected]


@pytest.mark.parametrize("name, dtype", [("fish", np.uint8), ("sharks", np.uint8),
                                         ("hunger", np.int32)])
def test_arrays_are_read_only_snapshots_of_the_interior(name, dtype):
    ocean = nerim.Ocean(13)
    before = getattr(ocean, name)
    assert before.shape == (SIDE, SIDE)
    assert before.dtype == dtype
    assert not before.flags.writeable
    with pytest.raises(ValueError):
        before[0, 0] = 1
    kept = before.copy()
    ocean.step(5)
    np.testing.assert_array_equal(before, kept)
    assert not np.array_equal(getattr(ocean, name), kept)


def test_arrays_agree_with_the_census():
    ocean = nerim.Ocean(14)
    ocean.step(25)
    fish, sharks = ocean.census
    assert np.count_nonzero(ocean.fish) == fish
    # A cell with a fish and a shark counts as a fish.
    assert np.count_nonzero((ocean.sharks > 0) & (ocean.fish == 0)) == sharks


def test_arrays_are_indexed_row_then_column():
    """The seeding draws a column, a row and a breeding counter for each fish in turn."""
    seed, settings = 15, nerim.Settings(fish_share=1)
    ocean = nerim.Ocean(seed, settings)
    generator = Pcg32(seed)
    placed = {}
    while len(placed) < 8:
        column, row = generator.below(SIDE), generator.below(SIDE)
        if (row, column) not in placed:
            placed[(row, column)] = generator.below(settings.fish_breed) + 1
    for (row, column), counter in placed.items():
        assert ocean.fish[row, column] == counter


def test_seeded_sharks_start_hungry_where_they_are():
    ocean = nerim.Ocean(16)
    np.testing.assert_array_equal(ocean.hunger, (ocean.sharks > 0).astype(np.int32))


# A change before the first step: the shares have already been used by the seeding, and the other
# settings the seeding does not read, so stepping then is a run with the new settings.
@pytest.mark.parametrize("change", [{"starve": 1}, {"starve": 7}, {"variant2": True}])
def test_a_change_before_the_first_step_acts_on_every_step(change):
    ocean = nerim.Ocean(17)
    ocean.settings = ocean.settings.replace(**change)
    np.testing.assert_array_equal(ocean.step(60), nerim.run(17, 60, nerim.Settings(**change)))


# As in the window: a change between steps acts on the next chronon, not later.
@pytest.mark.parametrize("change", [{"fish_breed": 2}, {"shark_breed": 3}, {"starve": 1},
                                    {"variant2": True}])
def test_a_change_between_steps_acts_on_the_next_chronon(change):
    changed, unchanged = nerim.Ocean(18), nerim.Ocean(18)
    np.testing.assert_array_equal(changed.step(30), unchanged.step(30))
    changed.settings = changed.settings.replace(**change)
    # The step's row counts the ocean the earlier steps made; the chronon it then computes is
    # the first under the new settings.
    assert changed.step() == unchanged.step()
    assert any(not np.array_equal(getattr(changed, name), getattr(unchanged, name))
               for name in ("fish", "sharks", "hunger"))


def test_the_shares_act_only_when_an_ocean_is_seeded():
    ocean = nerim.Ocean(18)
    first = ocean.step(30)
    ocean.settings = nerim.Settings(fish_share=90, shark_share=40)
    np.testing.assert_array_equal(np.concatenate([first, ocean.step(30)]), nerim.run(18, 60))


@pytest.mark.parametrize("size", [1, 5, 73, 130])
def test_an_ocean_of_any_size_has_arrays_of_that_size(size):
    ocean = nerim.Ocean(3, nerim.Settings(size=size, fish_share=100))
    assert ocean.settings.size == size
    for name in ("fish", "sharks", "hunger"):
        assert getattr(ocean, name).shape == (size, size)
    assert (ocean.fish != 0).sum() == size * size
    assert ocean.census == (size * size, 0)
    rows = ocean.step(2)
    assert rows[0]["fish"] == size * size


def test_the_size_acts_only_when_an_ocean_is_seeded():
    ocean = nerim.Ocean(18)
    ocean.settings = nerim.Settings(size=10)
    assert ocean.fish.shape == (SIDE, SIDE)


@pytest.mark.parametrize("size", [0, 4097, -1])
def test_a_size_outside_its_range_is_refused(size):
    with pytest.raises(ValueError, match=f"^size must be from 1 to 4096, not {size}$"):
        nerim.Settings(size=size)


def test_settings_read_back_as_set():
    ocean = nerim.Ocean(19, nerim.Settings(starve=4))
    assert ocean.settings == nerim.Settings(starve=4)
    ocean.settings = nerim.Settings(fish_breed=9)
    assert ocean.settings == nerim.Settings(fish_breed=9)


def test_oceans_stepped_alternately_match_each_alone():
    cases = [(21, nerim.Settings(fish_breed=3, starve=2)),
             (22, nerim.Settings(shark_breed=7, variant2=True)),
             (23, nerim.Settings(fish_share=20, shark_share=20))]
    oceans = [nerim.Ocean(seed, settings) for seed, settings in cases]
    rows = [[] for _ in cases]
    for _ in range(30):
        for ocean, kept in zip(oceans, rows):
            kept.append(ocean.step(2))
    for (seed, settings), ocean, kept in zip(cases, oceans, rows):
        np.testing.assert_array_equal(np.concatenate(kept), nerim.run(seed, 60, settings))
        alone = nerim.Ocean(seed, settings)
        alone.step(60)
        for name in ("fish", "sharks", "hunger"):
            np.testing.assert_array_equal(getattr(ocean, name), getattr(alone, name))

