"""The arrays of a snapshot file (a NumPy .npz archive), as the page tests compare them."""
import numpy


def read_npz_bytes(path, name):
    """The uint8 array name as (shape, its bytes), row after row."""
    with numpy.load(path) as archive:
        array = archive[name]
    assert array.dtype == numpy.uint8, array.dtype
    return array.shape, array.tobytes()


def npz_array(path, name):
    """Any integer array of a snapshot, as a flat list, row after row."""
    with numpy.load(path) as archive:
        return archive[name].ravel().tolist()
