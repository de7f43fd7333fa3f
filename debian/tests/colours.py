"""Prints how many different pixel values an X window dump (xwd, 24 or 32 bits a pixel) on stdin
holds."""
import struct
import sys

data = sys.stdin.buffer.read()
# The header is 25 big-endian 32-bit fields, then the window's name, then the colour map.
fields = struct.unpack(">25I", data[:100])
header_size, bits_per_pixel, bytes_per_line = fields[0], fields[11], fields[12]
height, ncolors = fields[5], fields[19]
if bits_per_pixel not in (24, 32):
    sys.exit(f"colours.py: {bits_per_pixel} bits a pixel, not 24 or 32")
step = bits_per_pixel // 8
width = fields[4]
start = header_size + 12 * ncolors
pixels = set()
for row in range(height):
    line = data[start + row * bytes_per_line:start + row * bytes_per_line + width * step]
    pixels.update(line[i:i + step] for i in range(0, len(line), step))
print(len(pixels))
