#!/usr/bin/env python3
"""Draws the program's window icons and small pictures as PNG files next to this script.

Plain Python (no imaging library): each picture is a few filled shapes on a transparent
square, supersampled 4x for smooth edges. Run it again after changing a drawing.
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SS = 4  # supersampling factor


def png(path, size, pixels):
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(tag, data):
        return (struct.pack(">I", len(data)) + tag + data +
                struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF))

    data = (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(data)


class Canvas:
    def __init__(self, size):
        self.size = size
        n = size * SS
        self.px = [[(0, 0, 0, 0)] * n for _ in range(n)]

    def fill(self, inside, color):
        n = self.size * SS
        for y in range(n):
            for x in range(n):
                if inside((x + 0.5) / SS, (y + 0.5) / SS):
                    self.px[y][x] = color

    def polygon(self, pts, color):
        def inside(x, y):
            c = False
            j = len(pts) - 1
            for i in range(len(pts)):
                xi, yi = pts[i]
                xj, yj = pts[j]
                if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    c = not c
                j = i
            return c
        self.fill(inside, color)

    def rect(self, x0, y0, x1, y1, color):
        self.fill(lambda x, y: x0 <= x < x1 and y0 <= y < y1, color)

    def pixels(self):
        out = []
        for y in range(self.size):
            row = []
            for x in range(self.size):
                acc = [0.0, 0.0, 0.0, 0.0]
                for dy in range(SS):
                    for dx in range(SS):
                        r, g, b, a = self.px[y * SS + dy][x * SS + dx]
                        acc[0] += r * a
                        acc[1] += g * a
                        acc[2] += b * a
                        acc[3] += a
                a = acc[3] / (SS * SS)
                if acc[3]:
                    row.append(tuple(round(v / acc[3]) for v in acc[:3]) + (round(a),))
                else:
                    row.append((0, 0, 0, 0))
            out.append(row)
        return out


def triangle_icon(size, fill, mark):
    """A right triangle standing on its legs, outlined, with a right-angle mark."""
    c = Canvas(size)
    s = size / 32.0
    outline = (40, 40, 60, 255)
    c.polygon([(3 * s, 3 * s), (3 * s, 29 * s), (29 * s, 29 * s)], outline)
    c.polygon([(5.5 * s, 9 * s), (5.5 * s, 26.5 * s), (23 * s, 26.5 * s)], fill)
    c.rect(5.5 * s, 21 * s, 11 * s, 26.5 * s, mark)
    c.rect(7.5 * s, 21 * s, 11 * s, 24.5 * s, fill)
    return c


def calc_picture():
    c = Canvas(16)
    c.polygon([(1, 1), (1, 15), (15, 15)], (30, 90, 40, 255))
    c.polygon([(2.6, 4.6), (2.6, 13.4), (11.4, 13.4)], (110, 200, 90, 255))
    c.rect(9, 3, 15, 4.5, (200, 40, 40, 255))
    c.rect(9, 6, 15, 7.5, (200, 40, 40, 255))
    return c


def basic_mode_picture():
    c = Canvas(16)
    c.rect(2, 2, 14, 14, (50, 70, 140, 255))
    c.rect(3.5, 3.5, 12.5, 12.5, (235, 240, 255, 255))
    c.polygon([(5, 5), (5, 11), (11, 11)], (60, 120, 220, 255))
    return c


def batch_mode_picture():
    c = Canvas(16)
    c.rect(1, 2, 15, 14, (50, 70, 140, 255))
    for row in range(3):
        for col in range(3):
            x = 2 + col * 4.3
            y = 3 + row * 3.6
            shade = (200, 220, 255, 255) if row == 0 else (250, 250, 250, 255)
            c.rect(x, y, x + 3.6, y + 2.8, shade)
    return c


def main():
    os.makedirs(os.path.join(HERE, "icons"), exist_ok=True)
    # Every window but the triple window wears the 32 x 32 icon; that one, the program's main
    # icon, is drawn larger.
    png(os.path.join(HERE, "icons", "window.png"), 32,
        triangle_icon(32, (70, 130, 220, 255), (220, 60, 60, 255)).pixels())
    png(os.path.join(HERE, "icons", "main.png"), 64,
        triangle_icon(64, (40, 170, 190, 255), (230, 200, 40, 255)).pixels())
    for name, canvas in (("calc", calc_picture()), ("basicmode", basic_mode_picture()),
                         ("batchmode", batch_mode_picture())):
        png(os.path.join(HERE, "icons", name + ".png"), 16, canvas.pixels())


if __name__ == "__main__":
    main()
