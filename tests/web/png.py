"""Reads the PNG files Chromium's screenshots are: 8 bits per channel, RGB or RGBA, not
interlaced."""
import struct
import zlib


def read_png(data):
    """(width, height, rows), each row a bytes object of R, G, B per pixel."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG file"
    at, chunks, header = 8, [], None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    assert depth == 8 and colour in (2, 6) and not interlace, header
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - channels] if x >= channels else 0
            up = previous[x]
            corner = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + left) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + up) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        previous = line
        rows.append(bytes(line) if channels == 3 else
                    bytes(b for k in range(width) for b in line[4 * k:4 * k + 3]))
    return width, height, rows


def read_png_pixels(data):
    """The pixels as a NumPy array (height, width, 3), quickly for the screenshots Chromium takes
    when asked to be fast, whose rows are all filtered by the row above."""
    import numpy
    at, chunks, header = 8, [], None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", data[at + 8:at + 8 + length])
        elif kind == b"IDAT":
            chunks.append(data[at + 8:at + 8 + length])
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    channels = 3 if colour == 2 else 4
    raw = numpy.frombuffer(zlib.decompress(b"".join(chunks)), numpy.uint8)
    raw = raw.reshape(height, width * channels + 1)
    if not set(numpy.unique(raw[:, 0])) <= {0, 2}:
        _, _, rows = read_png(data)
        return numpy.frombuffer(b"".join(rows), numpy.uint8).reshape(height, width, 3)
    lines = raw[:, 1:].astype(numpy.int64)
    # An "up" row adds the row above; a "none" row starts afresh.
    fresh = numpy.cumsum(raw[:, 0] == 0)
    out = numpy.empty_like(lines)
    for group in numpy.unique(fresh):
        rows = numpy.nonzero(fresh == group)[0]
        out[rows] = numpy.cumsum(lines[rows], axis=0)
    return (out & 0xFF).astype(numpy.uint8).reshape(height, width, channels)[:, :, :3]
