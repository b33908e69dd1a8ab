"""Saves the Xvfb screen (its -fbdir file, in XWD form) as a PNG."""

import struct
import zlib


def save_png(xwd_path, png_path):
    with open(xwd_path, "rb") as f:
        data = f.read()
    (header_size, _version, _format, _depth, width, height, _xoff, byte_order, _unit, _bit_order,
     _pad, bpp, bytes_per_line, _visual, _r, _g, _b, _bits, _cmap, ncolors) = struct.unpack(">20I", data[:80])
    if bpp != 32:
        raise ValueError(f"XWD com {bpp} bits por pixel")
    pixels = data[header_size + 12 * ncolors:]
    rows = []
    for y in range(height):
        row = pixels[y * bytes_per_line: y * bytes_per_line + width * 4]
        rgb = bytearray(width * 3)
        # Little-endian pixels are B, G, R, X in memory.
        (b0, g0, r0) = (0, 1, 2) if byte_order == 0 else (3, 2, 1)
        rgb[0::3] = row[r0::4]
        rgb[1::3] = row[g0::4]
        rgb[2::3] = row[b0::4]
        rows.append(b"\x00" + bytes(rgb))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(b"".join(rows), 6)) + chunk(b"IEND", b"")
    with open(png_path, "wb") as f:
        f.write(png)
