"""Minimal PNG writer and reader (8-bit RGBA and RGB, no interlace).

Writing uses a fixed filter choice and a fixed zlib level so that the same
pixels always give the same bytes.
"""

import struct
import zlib

_SIG = b"\x89PNG\r\n\x1a\n"


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def encode_rgba(width, height, rows):
    """rows: list of bytes objects, each width*4 long (RGBA)."""
    stride = width * 4
    raw = bytearray()
    prev = bytes(stride)
    for row in rows:
        # Up filter for fully transparent or uniform rows compresses as well
        # as adaptive selection for our pictures and keeps the writer fast;
        # sub filter works best for gradients.
        sub = bytearray(stride)
        for i in range(stride):
            sub[i] = (row[i] - (row[i - 4] if i >= 4 else 0)) & 0xFF
        up = bytes((row[i] - prev[i]) & 0xFF for i in range(stride))
        if sub.count(0) >= up.count(0):
            raw.append(1)
            raw += sub
        else:
            raw.append(2)
            raw += up
        prev = row
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (_SIG + _chunk(b"IHDR", ihdr) + _chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + _chunk(b"IEND", b""))


class PngError(Exception):
    pass


def decode(data):
    """Returns (width, height, rows) with rows as RGBA bytearrays.

    Verifies the signature, every chunk CRC and the size of the pixel data.
    """
    if data[:8] != _SIG:
        raise PngError("not a PNG signature")
    pos = 8
    width = height = None
    depth = ctype = None
    idat = bytearray()
    seen_end = False
    while pos < len(data):
        if pos + 8 > len(data):
            raise PngError("truncated chunk header")
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 4:pos + 8 + length]
        if pos + 12 + length > len(data):
            raise PngError("truncated chunk %r" % kind)
        crc = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])[0]
        if zlib.crc32(body) & 0xFFFFFFFF != crc:
            raise PngError("bad CRC in chunk %r" % kind)
        payload = body[4:]
        if kind == b"IHDR":
            width, height, depth, ctype, comp, filt, inter = struct.unpack(">IIBBBBB", payload)
            if depth != 8 or ctype not in (2, 6) or comp or filt or inter:
                raise PngError("unsupported PNG layout")
        elif kind == b"IDAT":
            idat += payload
        elif kind == b"IEND":
            seen_end = True
            break
        pos += 12 + length
    if width is None or not seen_end:
        raise PngError("missing IHDR or IEND")
    bpp = 4 if ctype == 6 else 3
    stride = width * bpp
    raw = zlib.decompress(bytes(idat))
    if len(raw) != height * (stride + 1):
        raise PngError("pixel data has %d bytes, expected %d" % (len(raw), height * (stride + 1)))
    rows = []
    prev = bytearray(stride)
    for y in range(height):
        off = y * (stride + 1)
        ftype = raw[off]
        line = bytearray(raw[off + 1:off + 1 + stride])
        if ftype == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 0xFF
        elif ftype == 2:
            for i in range(stride):
                line[i] = (line[i] + prev[i]) & 0xFF
        elif ftype == 3:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 0xFF
        elif ftype == 4:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                ul = prev[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + _paeth(left, prev[i], ul)) & 0xFF
        elif ftype != 0:
            raise PngError("bad filter type %d in row %d" % (ftype, y))
        prev = line
        if bpp == 3:
            rgba = bytearray(width * 4)
            for x in range(width):
                rgba[x * 4:x * 4 + 3] = line[x * 3:x * 3 + 3]
                rgba[x * 4 + 3] = 255
            rows.append(rgba)
        else:
            rows.append(line)
    return width, height, rows


def read_size(data):
    if data[:8] != _SIG or data[12:16] != b"IHDR":
        raise PngError("not a PNG")
    return struct.unpack(">II", data[16:24])
