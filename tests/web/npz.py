"""Reads the cell arrays of the snapshots nerim-batch saves (NumPy .npz files) without NumPy:
each array a .npy entry of a header in Python's literal syntax, then its elements in C order."""
import ast
import struct
import zipfile


def read_npz_bytes(path, name):
    """The uint8 array name as (shape, its bytes), row after row."""
    with zipfile.ZipFile(path) as archive:
        data = archive.read(name + ".npy")
    assert data[:6] == b"\x93NUMPY", "not a .npy entry"
    major = data[6]
    length_size = 2 if major == 1 else 4
    (header_length,) = struct.unpack("<H" if major == 1 else "<I", data[8:8 + length_size])
    start = 8 + length_size
    header = ast.literal_eval(data[start:start + header_length].decode("latin1"))
    assert header["descr"] in ("|u1", "<u1") and not header["fortran_order"], header
    return header["shape"], data[start + header_length:]
