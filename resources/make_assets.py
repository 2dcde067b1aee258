#!/usr/bin/env python3
"""Draws the bundled pictures and synthesises the fallback alarm sound. Standard library only.

Run from the repository root: python3 resources/make_assets.py
"""
import math
import struct
import wave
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


if __name__ == "__main__":
    (HERE / "placeholder.bmp").write_bytes(placeholder())
    (HERE / "cls.bmp").write_bytes(error_sign())
    alarm(HERE / "alarm.wav")
