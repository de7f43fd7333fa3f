#!/usr/bin/env python3
"""Draws the pictures of the batch-mode dialogs as SVG files in resources/batch/.

A few filled shapes each, in the drawing kit of draw_pictures.py; Qt renders the SVG sharp at
any display scale. Run it again after changing a drawing.
"""
import os

from draw_pictures import Drawing, write_svg

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "batch")


def ok_picture():
    """A green tick."""
    d = Drawing(16)
    d.polygon([(1.5, 8.5), (4.0, 6.0), (6.5, 9.0), (12.5, 2.5), (15.0, 5.0), (6.5, 14.0)],
              (30, 130, 40, 255))
    d.polygon([(2.5, 8.5), (4.0, 7.0), (6.5, 10.0), (12.5, 3.5), (14.0, 5.0), (6.5, 13.0)],
              (70, 180, 70, 255))
    return d


def add_picture():
    """A grey sheet of paper with a blue plus over its lower right corner."""
    d = Drawing(14, 16)
    grey_edge, sheet = (110, 110, 110, 255), (225, 225, 225, 255)
    d.polygon([(1, 0), (8, 0), (11, 3), (11, 13), (1, 13)], grey_edge)
    d.polygon([(2, 1), (7.5, 1), (10, 3.5), (10, 12), (2, 12)], sheet)
    d.polygon([(7.5, 1), (7.5, 3.5), (10, 3.5)], grey_edge)
    for y in (5, 7, 9):
        d.rect(3, y, 8, y + 1, (160, 160, 160, 255))
    blue_edge, blue = (20, 60, 150, 255), (40, 110, 220, 255)
    d.rect(8, 7, 12, 16, blue_edge)
    d.rect(5.5, 9.5, 14, 13.5, blue_edge)
    d.rect(9, 8, 11, 15, blue)
    d.rect(6.5, 10.5, 13, 12.5, blue)
    return d


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    for name, drawing in (("ok.svg", ok_picture()), ("add.svg", add_picture())):
        write_svg(os.path.join(OUT, name), drawing)
