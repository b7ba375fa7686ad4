#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Draws Verlo's application icon: a blue rounded square with a white arrow pointing down
into an open tray. Writes a 48 x 48 RGBA PNG with only the standard library, so the same
input always gives the same bytes.

    res/draw-icon.py res/verlo-icon.png
"""

import struct
import sys
import zlib

SIZE = 48
SAMPLES = 4  # per axis: 16 samples per pixel smooth the edges

TOP = (66, 165, 245)  # the square's gradient, top to bottom
BOTTOM = (21, 101, 192)
SHADOW = (13, 71, 161)
WHITE = (255, 255, 255)


def in_rounded_square(x, y, left, top, right, bottom, radius):
    if not (left <= x <= right and top <= y <= bottom):
        return False
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius**2


def in_box(x, y, left, top, right, bottom):
    return left <= x <= right and top <= y <= bottom


def in_arrow(x, y):
    if in_box(x, y, 20.5, 8.5, 27.5, 22.5):  # the shaft
        return True
    # The head: a triangle from (13, 21) and (35, 21) down to its tip at (24, 32).
    return 21 <= y <= 32 and abs(x - 24) <= (32 - y)


def in_tray(x, y):
    bottom_bar = in_box(x, y, 10.5, 35.5, 37.5, 39.5)
    sides = in_box(x, y, 10.5, 28.5, 14.5, 39.5) or in_box(x, y, 33.5, 28.5, 37.5, 39.5)
    return bottom_bar or sides


def sample(x, y):
    """The colour and coverage of one point of the picture."""
    if in_arrow(x, y) or in_tray(x, y):
        return WHITE, 1.0
    if in_arrow(x - 1, y - 1.5) or in_tray(x - 1, y - 1.5):
        return SHADOW, 1.0
    if in_rounded_square(x, y, 2, 2, 46, 46, 9):
        t = (y - 2) / 44
        return tuple(TOP[i] + (BOTTOM[i] - TOP[i]) * t for i in range(3)), 1.0
    return (0, 0, 0), 0.0


def pixel(px, py):
    red = green = blue = alpha = 0.0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            colour, cover = sample(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES)
            red += colour[0] * cover
            green += colour[1] * cover
            blue += colour[2] * cover
            alpha += cover
    if alpha == 0:
        return bytes(4)
    return bytes((round(red / alpha), round(green / alpha), round(blue / alpha),
                  round(255 * alpha / SAMPLES**2)))


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def png(width, height, rows):
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    raw = b"".join(b"\x00" + row for row in rows)  # filter type 0 on every row
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: draw-icon.py OUTPUT.png")
    rows = [b"".join(pixel(x, y) for x in range(SIZE)) for y in range(SIZE)]
    with open(sys.argv[1], "wb") as out:
        out.write(png(SIZE, SIZE, rows))


if __name__ == "__main__":
    main()
