#!/usr/bin/env python3
"""Draws the bundled pictures and synthesises the fallback alarm sound. Standard library only.

Run from the repository root: python3 resources/make_assets.py
"""
import math
import struct
import wave
import zlib
from pathlib import Path

HERE = Path(__file__).resolve().parent


def bmp_file(width, height, bits, palette, rows):
    """A bottom-up Windows bitmap; rows are given top-down as bytes, padded here to 4 bytes."""
    stride = (width * bits + 31) // 32 * 4
    pixels = b"".join(row.ljust(stride, b"\0") for row in reversed(rows))
    header_size = 14 + 40 + 4 * len(palette)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(pixels), 3780, 3780,
                       len(palette), 0)
    colours = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    head = struct.pack("<2sIHHI", b"BM", header_size + len(pixels), 0, 0, header_size)
    return head + info + colours + pixels


def placeholder():
    """32 x 32, 1 bit per pixel, black and white palette, every pixel white."""
    return bmp_file(32, 32, 1, [(0, 0, 0), (255, 255, 255)], [b"\xff" * 4] * 32)


def error_sign():
    """32 x 32 true colour: a red round error sign with a white cross, on the white band."""
    size, radius, half_bar = 32, 14.5, 1.6
    centre = (size - 1) / 2
    rows = []
    for y in range(size):
        row = bytearray()
        for x in range(size):
            red = coverage(lambda px, py: math.hypot(px - centre, py - centre) <= radius, x, y)
            cross = coverage(lambda px, py: min(abs((px - centre) - (py - centre)),
                                                abs((px - centre) + (py - centre))) / math.sqrt(2) <= half_bar
                             and max(abs(px - centre), abs(py - centre)) <= 7.5, x, y)
            shade = (210, 30, 30)
            colour = [round(255 * (1 - red) + c * red) for c in shade]
            colour = [round(c * (1 - cross) + 255 * cross) for c in colour]
            row += bytes(reversed(colour))
        rows.append(bytes(row))
    return bmp_file(size, size, 24, [], rows)


def coverage(inside, x, y, samples=4):
    """Share of a pixel's sub-samples that lie inside a shape, for smooth edges."""
    hits = sum(inside(x + (i + 0.5) / samples - 0.5, y + (j + 0.5) / samples - 0.5)
               for i in range(samples) for j in range(samples))
    return hits / samples ** 2


def alarm(path, rate=22050):
    """Three bright beeps, twice: an alarm that needs no sound theme."""
    frames = bytearray()
    for burst in range(2):
        for beep in range(3):
            for n in range(int(rate * 0.12)):
                t = n / rate
                envelope = min(1.0, n / 200, (rate * 0.12 - n) / 200)
                sample = 0.5 * envelope * (math.sin(2 * math.pi * 1760 * t) + 0.3 * math.sin(2 * math.pi * 3520 * t))
                frames += struct.pack("<h", int(sample * 32767 / 1.3))
            frames += b"\0\0" * int(rate * 0.08)
        frames += b"\0\0" * int(rate * 0.3)
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(bytes(frames))


# The classic 16-colour palette; the application icon uses only some of its entries.
VGA = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
       (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255), (255, 0, 255),
       (0, 255, 255), (255, 255, 255)]
BLACK, OLIVE, GREY, YELLOW = 0, 3, 8, 11


def warning_triangle(size):
    """The application icon as rows of palette indices (None = transparent): a yellow warning triangle with
    a black exclamation mark, an olive left edge and a grey drop shadow."""
    unit = size / 32
    apex, left, right = (15 * unit, 1 * unit), (1 * unit, 28 * unit), (29 * unit, 28 * unit)
    shadow = max(1, round(2 * unit))

    def inside_triangle(x, y, dx=0, dy=0):
        x, y = x - dx, y - dy
        if y > left[1] or y < apex[1]:
            return False
        half = (y - apex[1]) / (left[1] - apex[1]) * (right[0] - left[0]) / 2
        return apex[0] - half <= x <= apex[0] + half

    def on_left_edge(x, y):
        half = (y - apex[1]) / (left[1] - apex[1]) * (right[0] - left[0]) / 2
        return x - (apex[0] - half) < 2.2 * unit

    def exclamation(x, y):
        bar = abs(x - apex[0]) <= 1.6 * unit and 10 * unit <= y <= 20 * unit
        dot = abs(x - apex[0]) <= 1.6 * unit and 22.5 * unit <= y <= 25.5 * unit
        return bar or dot

    rows = []
    for row in range(size):
        line = []
        for column in range(size):
            x, y = column + 0.5, row + 0.5
            colour = None
            if inside_triangle(x, y, shadow, shadow):
                colour = GREY
            if inside_triangle(x, y):
                colour = OLIVE if on_left_edge(x, y) else YELLOW
                if exclamation(x, y):
                    colour = BLACK
            line.append(colour)
        rows.append(line)
    return rows


def png_file(rows):
    """An RGBA PNG of palette-index rows."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    raw = b"".join(b"\0" + b"".join(bytes(VGA[c]) + b"\xff" if c is not None else b"\0\0\0\0" for c in row)
                   for row in rows)
    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def mask_rows(rows, transparent):
    """1-bit rows, padded to 4 bytes, of the pixels for which `transparent` holds."""
    stride = (len(rows[0]) + 31) // 32 * 4
    out = []
    for row in rows:
        bits = 0
        for c in row:
            bits = bits << 1 | (1 if transparent(c) else 0)
        out.append(bits.to_bytes(len(row) // 8, "big").ljust(stride, b"\0"))
    return out


def dib(rows, bits, palette, colour_rows):
    """The bitmap of an icon or cursor entry: header (double height), palette, colour rows, AND mask."""
    size = len(rows)
    and_mask = mask_rows(rows, lambda c: c is None)
    body = b"".join(reversed(colour_rows)) + b"".join(reversed(and_mask))
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, bits, 0, len(body), 0, 0, len(palette), 0)
    return info + b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette) + body


def icon_directory(kind, entries):
    """An .ico (kind 1) or .cur (kind 2) file; entries are (size, field1, field2, colours, image data)."""
    head = struct.pack("<HHH", 0, kind, len(entries))
    offset = len(head) + 16 * len(entries)
    directory, images = b"", b""
    for size, field1, field2, colours, data in entries:
        directory += struct.pack("<BBBBHHII", size % 256, size % 256, colours, 0, field1, field2, len(data),
                                 offset + len(images))
        images += data
    return head + directory + images


def icon_entry(size):
    """A 16-colour entry of the application icon."""
    rows = warning_triangle(size)
    stride = (size * 4 + 31) // 32 * 4
    colour_rows = []
    for row in rows:
        nibbles = [c if c is not None else 0 for c in row]
        packed = bytes(nibbles[i] << 4 | nibbles[i + 1] for i in range(0, size, 2))
        colour_rows.append(packed.ljust(stride, b"\0"))
    return (size, 1, 4, 16, dib(rows, 4, VGA, colour_rows))


def true_colour_entry(size):
    """A 32-bit entry with an alpha channel, the form today's Windows draws at 48 px."""
    rows = warning_triangle(size)
    colour_rows = [b"".join(bytes(reversed(VGA[c])) + b"\xff" if c is not None else b"\0\0\0\0" for c in row)
                   for row in rows]
    return (size, 1, 32, 0, dib(rows, 32, [], colour_rows))


def png_entry(size):
    """An entry stored as a PNG, the form Windows expects for 256 px."""
    return (size, 1, 32, 0, png_file(warning_triangle(size)))


def hand_cursor():
    """The hand cursor as a Windows .cur, from the drawing the program itself loads."""
    lines = (HERE / "cursors" / "handpoint.txt").read_text().splitlines()
    hot_x, hot_y = map(int, next(l for l in lines if l.startswith("hotspot")).split()[1:])
    rows = [[{"B": "B", "W": "W", ".": None}[ch] for ch in l] for l in lines if l and l[0] in "BW."]
    colour_rows = mask_rows(rows, lambda c: c == "W")
    return icon_directory(2, [(32, hot_x, hot_y, 2, dib(rows, 1, [(0, 0, 0), (255, 255, 255)], colour_rows))])


if __name__ == "__main__":
    (HERE / "placeholder.bmp").write_bytes(placeholder())
    (HERE / "cls.bmp").write_bytes(error_sign())
    alarm(HERE / "alarm.wav")
    (HERE / "icons").mkdir(exist_ok=True)
    for size in (16, 32, 48):
        (HERE / "icons" / f"orvandel-timer-{size}.png").write_bytes(png_file(warning_triangle(size)))
    (HERE.parent / "windows" / "resources").mkdir(exist_ok=True)
    # The 16-colour 32 and 16 px images first, as the program has always carried them; then the sizes that
    # Explorer and the Start menu show on today's Windows.
    application_icon = [icon_entry(32), icon_entry(16), true_colour_entry(48), png_entry(256)]
    (HERE.parent / "windows" / "resources" / "orvandel-timer.ico").write_bytes(icon_directory(1, application_icon))
    (HERE.parent / "windows" / "resources" / "handpoint.cur").write_bytes(hand_cursor())
