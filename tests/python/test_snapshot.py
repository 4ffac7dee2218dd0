"""An Ocean kept in a snapshot file, pickled or copied goes on exactly as the one never stopped."""
import copy
import multiprocessing
import pickle

import numpy as np
import pytest

import nerim


def straight_and_resumed(tmp_path, seed, settings, saved_after, total, keep):
    """The rows and final arrays of an ocean stepped to total, and of one kept after saved_after
    steps by keep(ocean, path) and stepped on."""
    straight = nerim.Ocean(seed, settings)
    straight_rows = straight.step(total)
    ocean = nerim.Ocean(seed, settings)
    rows = ocean.step(saved_after)
    resumed = keep(ocean, tmp_path / "ocean.npz")
    rows = np.concatenate([rows, resumed.step(total - saved_after)])
    return (straight, straight_rows), (resumed, rows)


def saved_and_loaded(ocean, path):
    ocean.save(path)
    return nerim.Ocean.load(path)


KEEPERS = [
    pytest.param(saved_and_loaded, id="file"),
    pytest.param(lambda ocean, _: pickle.loads(pickle.dumps(ocean)), id="pickle"),
    pytest.param(lambda ocean, _: copy.deepcopy(ocean), id="deepcopy"),
    pytest.param(lambda ocean, _: copy.copy(ocean), id="copy"),
]


@pytest.mark.parametrize("keep", KEEPERS)
@pytest.mark.parametrize("size, settings", [
    (1, {}), (5, {}), (72, {}), (100, {"variant2": True, "starve": 3}),
    (257, {"fish_breed": 2, "shark_breed": 2, "shark_share": 20}),
])
def test_a_kept_ocean_goes_on_as_the_one_never_stopped(tmp_path, keep, size, settings):
    settings = nerim.Settings(size=size, **settings)
    (straight, straight_rows), (resumed, rows) = straight_and_resumed(
        tmp_path, 21, settings, 13, 40, keep)
    np.testing.assert_array_equal(rows, straight_rows)
    assert resumed.chronon == straight.chronon
    assert resumed.settings == straight.settings
    for name in ("fish", "sharks"):
        np.testing.assert_array_equal(getattr(resumed, name), getattr(straight, name))
    has_shark = straight.sharks > 0
    np.testing.assert_array_equal(resumed.hunger[has_shark], straight.hunger[has_shark])


def test_a_copy_goes_its_own_way():
    ocean = nerim.Ocean(4)
    twin = copy.deepcopy(ocean)
    ocean.step(10)
    assert twin.chronon == 1
    np.testing.assert_array_equal(twin.step(10), nerim.Ocean(4).step(10))


def step_in_child(ocean, steps):
    return ocean.step(steps)


def test_an_ocean_goes_to_a_spawned_process():
    ocean = nerim.Ocean(8, nerim.Settings(size=30))
    ocean.step(5)
    expected = copy.deepcopy(ocean).step(20)
    with multiprocessing.get_context("spawn").Pool(1) as pool:
        rows = pool.apply(step_in_child, (ocean, 20))
    np.testing.assert_array_equal(rows, expected)


def test_numpy_reads_a_snapshot_without_nerim(tmp_path):
    settings = nerim.Settings(size=9, fish_breed=5, starve=4, variant2=True)
    ocean = nerim.Ocean(2**63 + 5, settings)
    ocean.step(6)
    ocean.save(tmp_path / "ocean.npz")
    with np.load(tmp_path / "ocean.npz") as snapshot:
        assert sorted(snapshot.files) == ["fish", "history", "hunger", "meta", "sharks"]
        meta = snapshot["meta"]
        expected = {"format": 1, "side": 9, "chronon": 7, "start_seed": 2**63 + 5,
                    "fish_share": 50, "shark_share": 3, "fish_breed": 5, "shark_breed": 12,
                    "starve": 4, "variant2": 1, "edited": 0}
        assert {name: int(meta[name]) for name in expected} == expected
        assert int(meta["generator_increment"]) % 2 == 1
        # The hunger of a cell without a shark is never read, and kept as 0.
        kept = {"fish": ocean.fish, "sharks": ocean.sharks,
                "hunger": np.where(ocean.sharks > 0, ocean.hunger, 0)}
        for name, dtype in [("fish", np.uint8), ("sharks", np.uint8), ("hunger", np.int32)]:
            assert snapshot[name].dtype == dtype
            np.testing.assert_array_equal(snapshot[name], kept[name])
        assert snapshot["history"].shape == (0, 3)


def test_a_snapshot_saved_again_by_numpy_still_opens(tmp_path):
    ocean = nerim.Ocean(3, nerim.Settings(size=12))
    ocean.step(4)
    ocean.save(tmp_path / "ours.npz")
    with np.load(tmp_path / "ours.npz") as snapshot:
        np.savez_compressed(tmp_path / "numpys.npz", **{name: snapshot[name]
                                                       for name in snapshot.files})
    np.testing.assert_array_equal(nerim.Ocean.load(tmp_path / "numpys.npz").step(9),
                                  ocean.step(9))


@pytest.mark.parametrize("content, error, message", [
    (b"", ValueError, "no zip archive"),
    (b"fish,sharks\n1,2\n", ValueError, "no zip archive"),
])
def test_a_bad_file_is_refused_naming_it(tmp_path, content, error, message):
    path = tmp_path / "bad.npz"
    path.write_bytes(content)
    with pytest.raises(error, match=f"{path}: .*{message}"):
        nerim.Ocean.load(path)


def test_a_newer_format_is_refused(tmp_path):
    ocean = nerim.Ocean(3, nerim.Settings(size=6))
    ocean.save(tmp_path / "ocean.npz")
    with np.load(tmp_path / "ocean.npz") as snapshot:
        arrays = {name: snapshot[name].copy() for name in snapshot.files}
    arrays["meta"]["format"] = 2
    np.savez(tmp_path / "newer.npz", **arrays)
    with pytest.raises(ValueError, match="format version 2, and this program reads up to 1"):
        nerim.Ocean.load(tmp_path / "newer.npz")


def test_a_missing_file_and_an_unwritable_place_are_os_errors(tmp_path):
    with pytest.raises(FileNotFoundError):
        nerim.Ocean.load(tmp_path / "none.npz")
    with pytest.raises(OSError, match="cannot write"):
        nerim.Ocean(1).save(tmp_path / "no-such-folder" / "ocean.npz")
    assert list(tmp_path.iterdir()) == []
