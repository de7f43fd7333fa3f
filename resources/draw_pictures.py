#!/usr/bin/env python3
"""Draws the program's window icons and small pictures as SVG files next to this script, and the
desktop icon as SVG plus the PNG sizes of the icon theme (resources/desktop/icons/).

Each picture is a few filled shapes in a square of its nominal size. The program loads the SVG
files, so Qt renders every picture sharp at any display scale (100 %, 150 %, 200 %, ...). The
PNG icons are rasterised here, without an imaging library, supersampled for smooth edges.
Run it again after changing a drawing.
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SS = 4  # supersampling factor of the PNG rasteriser
THEME_PNG_SIZES = (16, 24, 32, 48, 64, 128, 256)


def _num(v):
    text = f"{v:.3f}".rstrip("0").rstrip(".")
    return text if text != "-0" else "0"


def _hex(color):
    return "#{:02x}{:02x}{:02x}".format(*color[:3])


class Drawing:
    """Filled polygons and rectangles, painted in order, in a width x height unit square."""

    def __init__(self, width, height=None):
        self.w = width
        self.h = width if height is None else height
        self.shapes = []

    def polygon(self, pts, color):
        self.shapes.append(("polygon", [(float(x), float(y)) for x, y in pts], color))

    def rect(self, x0, y0, x1, y1, color):
        self.shapes.append(("polygon", [(x0, y0), (x1, y0), (x1, y1), (x0, y1)], color))

    def svg(self, size=None):
        """The drawing as SVG; size sets the nominal width in pixels (default: its own)."""
        scale = 1.0 if size is None else size / self.w
        out = ['<svg xmlns="http://www.w3.org/2000/svg" width="{}" height="{}" viewBox="0 0 {} {}">'
               .format(_num(self.w * scale), _num(self.h * scale), _num(self.w), _num(self.h))]
        for _, pts, color in self.shapes:
            out.append('  <polygon points="{}" fill="{}"/>'.format(
                " ".join(f"{_num(x)},{_num(y)}" for x, y in pts), _hex(color)))
        out.append("</svg>")
        return "\n".join(out) + "\n"

    def rgba_rows(self, width, height):
        """Rasterises the drawing scaled to width x height, premultiplied averaging of SS^2
        samples per pixel."""
        sx, sy = width / self.w, height / self.h
        n_w, n_h = width * SS, height * SS
        px = [[None] * n_w for _ in range(n_h)]
        for _, pts, color in self.shapes:
            pts = [(x * sx, y * sy) for x, y in pts]
            x_lo = max(0, int(min(p[0] for p in pts) * SS))
            x_hi = min(n_w, int(max(p[0] for p in pts) * SS) + 1)
            y_lo = max(0, int(min(p[1] for p in pts) * SS))
            y_hi = min(n_h, int(max(p[1] for p in pts) * SS) + 1)
            edges = list(zip(pts, pts[1:] + pts[:1]))
            for y in range(y_lo, y_hi):
                fy = (y + 0.5) / SS
                # Crossings of this sample row with the outline: inside between pairs.
                xs = sorted((xi + (fy - yi) * (xj - xi) / (yj - yi))
                            for (xi, yi), (xj, yj) in edges if (yi > fy) != (yj > fy))
                row = px[y]
                for a, b in zip(xs[0::2], xs[1::2]):
                    for x in range(max(x_lo, int(a * SS - 0.5)), min(x_hi, int(b * SS + 0.5) + 1)):
                        if a <= (x + 0.5) / SS < b:
                            row[x] = color
        rows = []
        for y in range(height):
            row = []
            for x in range(width):
                acc = [0, 0, 0, 0]
                for dy in range(SS):
                    line = px[y * SS + dy]
                    for dx in range(SS):
                        c = line[x * SS + dx]
                        if c is not None:
                            r, g, b, a = c
                            acc[0] += r * a
                            acc[1] += g * a
                            acc[2] += b * a
                            acc[3] += a
                a = acc[3]
                row.append((0, 0, 0, 0) if a == 0 else
                           (round(acc[0] / a), round(acc[1] / a), round(acc[2] / a),
                            round(a / (SS * SS))))
            rows.append(row)
        return rows


def write_png(path, drawing, width, height):
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px)
                   for row in drawing.rgba_rows(width, height))

    def chunk(tag, data):
        return (struct.pack(">I", len(data)) + tag + data +
                struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" +
                chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def write_svg(path, drawing, size=None):
    with open(path, "w", encoding="utf-8") as f:
        f.write(drawing.svg(size))
    print(path)


def triangle_icon(fill, mark):
    """A right triangle standing on its legs, outlined, with a right-angle mark."""
    d = Drawing(32)
    outline = (40, 40, 60, 255)
    d.polygon([(3, 3), (3, 29), (29, 29)], outline)
    d.polygon([(5.5, 9), (5.5, 26.5), (23, 26.5)], fill)
    d.rect(5.5, 21, 11, 26.5, mark)
    d.rect(7.5, 21, 11, 24.5, fill)
    return d


def main_icon():
    """The program's own icon: the desktop's and every window's, so the desktop shows one
    program."""
    return triangle_icon((40, 170, 190, 255), (230, 200, 40, 255))


def window_icon():
    return main_icon()


def calc_picture():
    d = Drawing(16)
    d.polygon([(1, 1), (1, 15), (15, 15)], (30, 90, 40, 255))
    d.polygon([(2.6, 4.6), (2.6, 13.4), (11.4, 13.4)], (110, 200, 90, 255))
    d.rect(9, 3, 15, 4.5, (200, 40, 40, 255))
    d.rect(9, 6, 15, 7.5, (200, 40, 40, 255))
    return d


def basic_mode_picture():
    d = Drawing(16)
    d.rect(2, 2, 14, 14, (50, 70, 140, 255))
    d.rect(3.5, 3.5, 12.5, 12.5, (235, 240, 255, 255))
    d.polygon([(5, 5), (5, 11), (11, 11)], (60, 120, 220, 255))
    return d


def batch_mode_picture():
    d = Drawing(16)
    d.rect(1, 2, 15, 14, (50, 70, 140, 255))
    for row in range(3):
        for col in range(3):
            x = 2 + col * 4.3
            y = 3 + row * 3.6
            shade = (200, 220, 255, 255) if row == 0 else (250, 250, 250, 255)
            d.rect(x, y, x + 3.6, y + 2.8, shade)
    return d


def main():
    icons = os.path.join(HERE, "icons")
    os.makedirs(icons, exist_ok=True)
    # Nominal sizes: every window but the triple window wears a 32 x 32 icon; the triple
    # window's, the program's main icon, is 64 x 64; the button and menu pictures are 16 x 16.
    write_svg(os.path.join(icons, "window.svg"), window_icon(), 32)
    write_svg(os.path.join(icons, "main.svg"), main_icon(), 64)
    for name, drawing in (("calc", calc_picture()), ("basicmode", basic_mode_picture()),
                          ("batchmode", batch_mode_picture())):
        write_svg(os.path.join(icons, name + ".svg"), drawing)

    # The desktop's icon in the hicolor theme: scalable, plus PNG for the fixed sizes.
    theme = os.path.join(HERE, "desktop", "icons")
    os.makedirs(theme, exist_ok=True)
    write_svg(os.path.join(theme, "tessora.svg"), main_icon(), 64)
    for size in THEME_PNG_SIZES:
        path = os.path.join(theme, f"tessora-{size}.png")
        write_png(path, main_icon(), size, size)
        print(path)


if __name__ == "__main__":
    main()
