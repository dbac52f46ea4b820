#!/usr/bin/env python3
"""Generate the resource artwork of quorvanev6.dll.

Writes, next to this script:

  about.bmp    40 x 136, 16 colours: the About box side banner, the word
               "quorvane" set vertically (read bottom to top) in light grey
               with a dark grey drop shadow on teal.
  library.ico  32 x 32 and 16 x 16, 16 colours: "QUOR" / "VI" / "VANE" in
               yellow and red capitals on black.

Everything is drawn from the small pixel fonts below; only the Python
standard library is used, so the output is reproducible anywhere.
"""

import os
import struct

# ---------------------------------------------------------------------------
# Palette: the standard 16-colour Windows VGA palette, as (red, green, blue).
# ---------------------------------------------------------------------------

PALETTE = [
    (0, 0, 0),          # 0  black
    (128, 0, 0),        # 1  dark red
    (0, 128, 0),        # 2  dark green
    (128, 128, 0),      # 3  dark yellow (olive)
    (0, 0, 128),        # 4  dark blue
    (128, 0, 128),      # 5  dark magenta
    (0, 128, 128),      # 6  dark cyan (teal)
    (192, 192, 192),    # 7  light grey
    (128, 128, 128),    # 8  dark grey
    (255, 0, 0),        # 9  red
    (0, 255, 0),        # 10 green
    (255, 255, 0),      # 11 yellow
    (0, 0, 255),        # 12 blue
    (255, 0, 255),      # 13 magenta
    (0, 255, 255),      # 14 cyan
    (255, 255, 255),    # 15 white
]

BLACK = 0
TEAL = 6
LIGHT_GREY = 7
DARK_GREY = 8
RED = 9
YELLOW = 11

# ---------------------------------------------------------------------------
# Fonts.  Each glyph is a list of rows, '#' = ink, '.' = background; rows are
# listed top to bottom.  Glyphs of one font share their top line, so a glyph
# that is taller than the others (the descender of 'q') simply has more rows.
# ---------------------------------------------------------------------------

# Bold lower-case sans-serif for the banner: 14 px x-height, 6 px descender,
# 3 px vertical and 2 px horizontal strokes.
BANNER_FONT = {
    'q': [
        "...#####.###",
        ".###########",
        ".###....####",
        "###......###",
        "###......###",
        "###......###",
        "###......###",
        "###......###",
        "###......###",
        "###......###",
        "###......###",
        ".###....####",
        ".###########",
        "...#####.###",
        ".........###",
        ".........###",
        ".........###",
        ".........###",
        ".........###",
        ".........###",
    ],
    'u': [
        "###......###",
        "###......###",
        "###......###",
        "###......###",
        "###......###",
        "###......###",
        "###......###",
        "###......###",
        "###......###",
        "###......###",
        "###......###",
        ".###....####",
        ".###########",
        "...#####.###",
    ],
    'o': [
        "....####....",
        "..########..",
        ".###....###.",
        "###......###",
        "###......###",
        "###......###",
        "###......###",
        "###......###",
        "###......###",
        "###......###",
        "###......###",
        ".###....###.",
        "..########..",
        "....####....",
    ],
    'r': [
        "###..#####",
        "###.######",
        "######....",
        "#####.....",
        "####......",
        "###.......",
        "###.......",
        "###.......",
        "###.......",
        "###.......",
        "###.......",
        "###.......",
        "###.......",
        "###.......",
    ],
    'v': [
        "###......###",
        "###......###",
        "###......###",
        ".###....###.",
        ".###....###.",
        ".###....###.",
        "..###..###..",
        "..###..###..",
        "..###..###..",
        "...######...",
        "...######...",
        "...######...",
        "....####....",
        "....####....",
    ],
    'a': [
        "..#######...",
        ".#########..",
        ".##.....###.",
        ".........###",
        ".........###",
        "....########",
        "..##########",
        ".####....###",
        "###......###",
        "###......###",
        "###.....####",
        "###....#####",
        ".#######.###",
        "..####...###",
    ],
    'n': [
        "###.#####...",
        "###########.",
        "####....###.",
        "###......###",
        "###......###",
        "###......###",
        "###......###",
        "###......###",
        "###......###",
        "###......###",
        "###......###",
        "###......###",
        "###......###",
        "###......###",
    ],
    'e': [
        "....####....",
        "..########..",
        ".###....###.",
        "###......###",
        "###......###",
        "############",
        "############",
        "###.........",
        "###.........",
        "###.........",
        ".###.....###",
        ".###....###.",
        "..########..",
        "....####....",
    ],
}

# 5 x 7 capitals for the 32 x 32 icon.
ICON_FONT_5X7 = {
    'Q': [
        ".###.",
        "#...#",
        "#...#",
        "#...#",
        "#.#.#",
        "#..#.",
        ".##.#",
    ],
    'U': [
        "#...#",
        "#...#",
        "#...#",
        "#...#",
        "#...#",
        "#...#",
        ".###.",
    ],
    'O': [
        ".###.",
        "#...#",
        "#...#",
        "#...#",
        "#...#",
        "#...#",
        ".###.",
    ],
    'R': [
        "####.",
        "#...#",
        "#...#",
        "####.",
        "#.#..",
        "#..#.",
        "#...#",
    ],
    'V': [
        "#...#",
        "#...#",
        "#...#",
        "#...#",
        "#...#",
        ".#.#.",
        "..#..",
    ],
    'A': [
        ".###.",
        "#...#",
        "#...#",
        "#####",
        "#...#",
        "#...#",
        "#...#",
    ],
    'N': [
        "#...#",
        "#...#",
        "##..#",
        "#.#.#",
        "#..##",
        "#...#",
        "#...#",
    ],
    'E': [
        "#####",
        "#....",
        "#....",
        "####.",
        "#....",
        "#....",
        "#####",
    ],
    'I': [
        ".###.",
        "..#..",
        "..#..",
        "..#..",
        "..#..",
        "..#..",
        ".###.",
    ],
}

# 3 x 5 capitals for the 16 x 16 icon.
ICON_FONT_3X5 = {
    'Q': [
        "###",
        "#.#",
        "#.#",
        "##.",
        ".##",
    ],
    'U': [
        "#.#",
        "#.#",
        "#.#",
        "#.#",
        "###",
    ],
    'O': [
        "###",
        "#.#",
        "#.#",
        "#.#",
        "###",
    ],
    'R': [
        "##.",
        "#.#",
        "##.",
        "#.#",
        "#.#",
    ],
    'A': [
        "###",
        "#.#",
        "###",
        "#.#",
        "#.#",
    ],
    'N': [
        "##.",
        "###",
        "#.#",
        "#.#",
        "#.#",
    ],
    'E': [
        "###",
        "#..",
        "##.",
        "#..",
        "###",
    ],
    'V': [
        "#.#",
        "#.#",
        "#.#",
        "#.#",
        ".#.",
    ],
}

# 3 x 4 roman numeral for the middle line of the 16 x 16 icon, which has
# one row less to spare than the two words around it.
ICON_FONT_3X4 = {
    'V': [
        "#.#",
        "#.#",
        "#.#",
        ".#.",
    ],
    'I': [
        "###",
        ".#.",
        ".#.",
        "###",
    ],
}


# ---------------------------------------------------------------------------
# Drawing.
# ---------------------------------------------------------------------------

class Canvas:
    """A rectangle of palette indices, row 0 at the top."""

    def __init__(self, width, height, colour=BLACK):
        self.width = width
        self.height = height
        self.pixels = [[colour] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def draw_glyph(self, glyph, x, y, colour):
        for row, line in enumerate(glyph):
            for col, cell in enumerate(line):
                if cell == '#':
                    self.put(x + col, y + row, colour)

    def draw_text(self, font, text, x, y, colour, gap=1):
        """Draw text left to right with its top line at y."""
        for char in text:
            glyph = font[char]
            self.draw_glyph(glyph, x, y, colour)
            x += len(glyph[0]) + gap

    def stamp(self, mask, dx, dy, colour):
        """Paint colour wherever mask is not black, shifted by (dx, dy)."""
        for y, row in enumerate(mask.pixels):
            for x, value in enumerate(row):
                if value != BLACK:
                    self.put(x + dx, y + dy, colour)

    def rotated_ccw(self):
        """Return a copy turned 90 degrees counter-clockwise."""
        turned = Canvas(self.height, self.width)
        for y, row in enumerate(self.pixels):
            for x, value in enumerate(row):
                turned.pixels[self.width - 1 - x][y] = value
        return turned


def text_width(font, text, gap=1):
    return sum(len(font[char][0]) for char in text) + gap * (len(text) - 1)


def centred_line(canvas, font, text, y, colour, gap=1):
    x = (canvas.width - text_width(font, text, gap)) // 2
    canvas.draw_text(font, text, x, y, colour, gap)


# ---------------------------------------------------------------------------
# The pictures.
# ---------------------------------------------------------------------------

BANNER_WORD = "quorvane"
BANNER_GAP = 3          # pixels between banner letters
BANNER_TOP = 11         # top of the x-height, across the banner's width


def about_banner():
    """40 x 136 side banner: the word is laid out horizontally, then
    turned so that it reads upwards, with the shadow cast down and right."""
    word = Canvas(136, 40)
    centred_line(word, BANNER_FONT, BANNER_WORD, BANNER_TOP, LIGHT_GREY,
                 BANNER_GAP)
    mask = word.rotated_ccw()

    banner = Canvas(mask.width, mask.height, TEAL)
    banner.stamp(mask, 1, 1, DARK_GREY)
    banner.stamp(mask, 0, 0, LIGHT_GREY)
    return banner


def icon_32():
    icon = Canvas(32, 32)
    centred_line(icon, ICON_FONT_5X7, "QUOR", 2, YELLOW)
    centred_line(icon, ICON_FONT_5X7, "VI", 12, RED)
    centred_line(icon, ICON_FONT_5X7, "VANE", 22, YELLOW)
    return icon


def icon_16():
    icon = Canvas(16, 16)
    centred_line(icon, ICON_FONT_3X5, "QUOR", 0, YELLOW)
    centred_line(icon, ICON_FONT_3X4, "VI", 6, RED)
    centred_line(icon, ICON_FONT_3X5, "VANE", 11, YELLOW)
    return icon


# ---------------------------------------------------------------------------
# File formats (all little-endian).
# ---------------------------------------------------------------------------

BI_RGB = 0
PALETTE_SIZE = 4 * len(PALETTE)         # RGBQUAD per entry
INFO_HEADER_SIZE = 40                   # sizeof(BITMAPINFOHEADER)
FILE_HEADER_SIZE = 14                   # sizeof(BITMAPFILEHEADER)
ICON_DIR_SIZE = 6                       # sizeof(ICONDIR) without entries
ICON_ENTRY_SIZE = 16                    # sizeof(ICONDIRENTRY)


def row_stride(width, bits_per_pixel):
    """Bytes per scan line, padded to a DWORD boundary."""
    return (width * bits_per_pixel + 31) // 32 * 4


def colour_table():
    """The palette as RGBQUADs: blue, green, red, reserved."""
    return b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)


def info_header(width, height, bits_per_pixel, image_size):
    return struct.pack(
        "<IiiHHIIiiII",
        INFO_HEADER_SIZE,       # biSize
        width,                  # biWidth
        height,                 # biHeight (positive: bottom-up rows)
        1,                      # biPlanes
        bits_per_pixel,         # biBitCount
        BI_RGB,                 # biCompression
        image_size,             # biSizeImage
        0,                      # biXPelsPerMeter
        0,                      # biYPelsPerMeter
        len(PALETTE),           # biClrUsed
        0,                      # biClrImportant (all)
    )


def pack_4bpp(canvas):
    """4-bit pixel rows, bottom row first, left pixel in the high nibble."""
    stride = row_stride(canvas.width, 4)
    data = bytearray()
    for row in reversed(canvas.pixels):
        line = bytearray(stride)
        for x, value in enumerate(row):
            line[x // 2] |= value << (4 if x % 2 == 0 else 0)
        data += line
    return bytes(data)


def opaque_and_mask(canvas):
    """1-bit AND mask with every bit clear: the whole icon is opaque."""
    return bytes(row_stride(canvas.width, 1) * canvas.height)


def bmp_file(canvas):
    pixels = pack_4bpp(canvas)
    offset = FILE_HEADER_SIZE + INFO_HEADER_SIZE + PALETTE_SIZE
    file_header = struct.pack(
        "<2sIHHI",
        b"BM",                  # bfType
        offset + len(pixels),   # bfSize
        0,                      # bfReserved1
        0,                      # bfReserved2
        offset,                 # bfOffBits
    )
    return (file_header
            + info_header(canvas.width, canvas.height, 4, len(pixels))
            + colour_table()
            + pixels)


def icon_image(canvas):
    """One icon image: header, colour table, XOR bitmap, AND mask.  The
    header height covers both bitmaps, hence twice the icon's height."""
    xor_bits = pack_4bpp(canvas)
    and_bits = opaque_and_mask(canvas)
    return (info_header(canvas.width, 2 * canvas.height, 4,
                        len(xor_bits) + len(and_bits))
            + colour_table()
            + xor_bits
            + and_bits)


def ico_file(canvases):
    images = [icon_image(canvas) for canvas in canvases]
    directory = struct.pack(
        "<HHH",
        0,                      # idReserved
        1,                      # idType (1 = icon)
        len(images),            # idCount
    )
    offset = ICON_DIR_SIZE + ICON_ENTRY_SIZE * len(images)
    for canvas, image in zip(canvases, images):
        directory += struct.pack(
            "<BBBBHHII",
            canvas.width,       # bWidth
            canvas.height,      # bHeight
            len(PALETTE),       # bColorCount
            0,                  # bReserved
            1,                  # wPlanes
            4,                  # wBitCount
            len(image),         # dwBytesInRes
            offset,             # dwImageOffset
        )
        offset += len(image)
    return directory + b"".join(images)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    outputs = {
        "about.bmp": bmp_file(about_banner()),
        "library.ico": ico_file([icon_32(), icon_16()]),
    }
    for name, data in outputs.items():
        with open(os.path.join(here, name), "wb") as out:
            out.write(data)
        print(f"wrote {name} ({len(data)} bytes)")


if __name__ == "__main__":
    main()
