#!/usr/bin/env python3
"""Draws the pictures of the batch-mode dialogs as PNG files in resources/batch/.

Plain Python, no imaging library: a few filled shapes, supersampled 4x for smooth edges.
Run it again after changing a drawing.
"""
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "batch")
SS = 4


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in rows)

    def chunk(tag, data):
        return (struct.pack(">I", len(data)) + tag + data +
                struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" +
                chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


class Canvas:
    def __init__(self, width, height):
        self.w, self.h = width, height
        self.px = [[(0, 0, 0, 0)] * (width * SS) for _ in range(height * SS)]

    def fill(self, inside, color):
        for y in range(self.h * SS):
            for x in range(self.w * SS):
                if inside((x + 0.5) / SS, (y + 0.5) / SS):
                    self.px[y][x] = color

    def rect(self, x0, y0, x1, y1, color):
        self.fill(lambda x, y: x0 <= x < x1 and y0 <= y < y1, color)

    def polygon(self, pts, color):
        def inside(x, y):
            c, j = False, len(pts) - 1
            for i in range(len(pts)):
                (xi, yi), (xj, yj) = pts[i], pts[j]
                if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    c = not c
                j = i
            return c
        self.fill(inside, color)

    def rows(self):
        out = []
        for y in range(self.h):
            row = []
            for x in range(self.w):
                acc = [0, 0, 0, 0]
                for sy in range(SS):
                    for sx in range(SS):
                        r, g, b, a = self.px[y * SS + sy][x * SS + sx]
                        acc[0] += r * a
                        acc[1] += g * a
                        acc[2] += b * a
                        acc[3] += a
                n = SS * SS
                a = acc[3]
                row.append((0, 0, 0, 0) if a == 0 else
                           (acc[0] // a, acc[1] // a, acc[2] // a, a // n))
            out.append(row)
        return out


def ok_picture():
    """A green tick."""
    c = Canvas(16, 16)
    c.polygon([(1.5, 8.5), (4.0, 6.0), (6.5, 9.0), (12.5, 2.5), (15.0, 5.0), (6.5, 14.0)],
              (30, 130, 40, 255))
    c.polygon([(2.5, 8.5), (4.0, 7.0), (6.5, 10.0), (12.5, 3.5), (14.0, 5.0), (6.5, 13.0)],
              (70, 180, 70, 255))
    return c


def add_picture():
    """A grey sheet of paper with a blue plus over its lower right corner."""
    c = Canvas(14, 16)
    grey_edge, sheet = (110, 110, 110, 255), (225, 225, 225, 255)
    c.polygon([(1, 0), (8, 0), (11, 3), (11, 13), (1, 13)], grey_edge)
    c.polygon([(2, 1), (7.5, 1), (10, 3.5), (10, 12), (2, 12)], sheet)
    c.polygon([(7.5, 1), (7.5, 3.5), (10, 3.5)], grey_edge)
    for y in (5, 7, 9):
        c.rect(3, y, 8, y + 1, (160, 160, 160, 255))
    blue_edge, blue = (20, 60, 150, 255), (40, 110, 220, 255)
    c.rect(8, 7, 12, 16, blue_edge)
    c.rect(5.5, 9.5, 14, 13.5, blue_edge)
    c.rect(9, 8, 11, 15, blue)
    c.rect(6.5, 10.5, 13, 12.5, blue)
    return c


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    for name, canvas in (("ok.png", ok_picture()), ("add.png", add_picture())):
        write_png(os.path.join(OUT, name), canvas.w, canvas.h, canvas.rows())
        print(os.path.join(OUT, name))
