#!/usr/bin/env python3
"""Writes the desktop demo's pictures, sprite sheet, bitmap font and sound.

Everything is drawn here (no image library needed) into assets/demo/:
  demo_sheet.png/.plist  tiles, a spinner animation (one frame stored
                         turned), a star, an arrow, a panel and buttons
  pixel.png/.fnt         a 5x7 pixel font drawn three times enlarged
  click.wav              a short click
Run it again after changing it and commit what it writes.
"""
import math
import os
import struct
import wave
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "assets", "demo")


# --- pictures -------------------------------------------------------------

class Canvas:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.pixels = [[0.0, 0.0, 0.0, 0.0] for _ in range(width * height)]

    def blend(self, x, y, rgb, alpha):
        """Straight-alpha 'over' of one colour onto a pixel."""
        if alpha <= 0 or not (0 <= x < self.width and 0 <= y < self.height):
            return
        p = self.pixels[y * self.width + x]
        out_a = alpha + p[3] * (1 - alpha)
        for i in range(3):
            p[i] = (rgb[i] * alpha + p[i] * p[3] * (1 - alpha)) / out_a if out_a > 0 else 0
        p[3] = out_a

    def shape(self, inside, colour, samples=4):
        """Paints where inside(x, y) holds, antialiased by supersampling.
        colour is an (r, g, b, a) tuple or a function of (x, y)."""
        step = 1.0 / samples
        for y in range(self.height):
            for x in range(self.width):
                hits = 0
                for sy in range(samples):
                    for sx in range(samples):
                        if inside(x + (sx + 0.5) * step, y + (sy + 0.5) * step):
                            hits += 1
                if hits:
                    c = colour(x + 0.5, y + 0.5) if callable(colour) else colour
                    self.blend(x, y, c[:3], c[3] / 255.0 * hits / (samples * samples))

    def paste(self, other, at_x, at_y):
        for y in range(other.height):
            for x in range(other.width):
                self.pixels[(at_y + y) * self.width + at_x + x] = list(other.pixels[y * other.width + x])

    def crop(self, x0, y0, w, h):
        out = Canvas(w, h)
        for y in range(h):
            for x in range(w):
                out.pixels[y * w + x] = list(self.pixels[(y0 + y) * self.width + x0 + x])
        return out

    def turned_clockwise(self):
        out = Canvas(self.height, self.width)
        for y in range(self.height):
            for x in range(self.width):
                # (x, y) of the upright picture lands at (height - 1 - y, x).
                out.pixels[x * out.width + (self.height - 1 - y)] = list(self.pixels[y * self.width + x])
        return out

    def opaque_box(self):
        xs = [i % self.width for i, p in enumerate(self.pixels) if p[3] > 0.004]
        ys = [i // self.width for i, p in enumerate(self.pixels) if p[3] > 0.004]
        if not xs:
            return 0, 0, 1, 1
        return min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1

    def png(self):
        rows = bytearray()
        for y in range(self.height):
            rows.append(0)
            for x in range(self.width):
                p = self.pixels[y * self.width + x]
                rows.extend(max(0, min(255, int(round(v * (255 if i == 3 else 1))))) for i, v in enumerate(p))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) +
                chunk(b"IEND", b""))


def rounded_rect(x0, y0, x1, y1, r):
    def inside(x, y):
        if x < x0 or x > x1 or y < y0 or y > y1:
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def shade(rgb, factor):
    return tuple(max(0, min(255, int(c * factor))) for c in rgb)


def tile(rgb):
    c = Canvas(56, 56)
    c.shape(rounded_rect(1, 1, 55, 55, 11), shade(rgb, 0.55) + (255,))
    c.shape(rounded_rect(3, 3, 53, 53, 9), lambda x, y: shade(rgb, 1.15 - 0.35 * y / 56) + (255,))
    c.shape(rounded_rect(9, 6, 47, 20, 7), (255, 255, 255, 70))
    return c


def spinner(step, steps=8):
    c = Canvas(80, 80)
    ring = lambda x, y: 27 <= math.hypot(x - 40, y - 40) <= 35
    c.shape(ring, (90, 110, 150, 255))
    for trail in range(4):
        angle = 2 * math.pi * (step - trail * 0.5) / steps - math.pi / 2
        cx, cy, r = 40 + 31 * math.cos(angle), 40 + 31 * math.sin(angle), 10 - 1.5 * trail
        c.shape(lambda x, y: math.hypot(x - cx, y - cy) <= r, (120, 230, 255, 255 - trail * 55))
    return c


def star():
    c = Canvas(56, 56)
    points = []
    for i in range(10):
        angle = -math.pi / 2 + i * math.pi / 5
        radius = 24 if i % 2 == 0 else 10
        points.append((28 + radius * math.cos(angle), 30 + radius * math.sin(angle)))

    def inside(x, y):
        crossings = False
        for (xa, ya), (xb, yb) in zip(points, points[1:] + points[:1]):
            if (ya > y) != (yb > y) and x < xa + (y - ya) * (xb - xa) / (yb - ya):
                crossings = not crossings
        return crossings
    c.shape(inside, lambda x, y: (255, int(235 - 90 * y / 56), 60, 255))
    return c


def arrow():
    c = Canvas(80, 48)
    body = lambda x, y: 6 <= x <= 50 and 17 <= y <= 31
    head = lambda x, y: 48 <= x <= 76 and abs(y - 24) <= (76 - x) * 0.75
    c.shape(lambda x, y: body(x, y) or head(x, y), (250, 120, 90, 255))
    return c


def panel():
    c = Canvas(48, 48)
    c.shape(rounded_rect(0, 0, 48, 48, 12), (140, 180, 235, 255))
    c.shape(rounded_rect(3, 3, 45, 45, 9), (28, 36, 58, 235))
    return c


def button(top, bottom):
    c = Canvas(96, 40)
    c.shape(rounded_rect(0, 0, 96, 40, 12), (60, 30, 10, 255))
    c.shape(rounded_rect(2, 2, 94, 38, 10),
            lambda x, y: tuple(int(t + (b - t) * y / 40) for t, b in zip(top, bottom)) + (255,))
    return c


COLOURS = {"v": (150, 80, 220), "p": (240, 90, 170), "o": (250, 150, 40),
           "b": (60, 130, 240), "g": (70, 200, 90), "y": (245, 215, 50)}

# Pictures meant to be nine-sliced are packed untrimmed.
UNTRIMMED = {"panel.png", "button.png", "button_h.png"}
TURNED = {"spin_3.png"}


def pictures():
    out = {}
    for letter, rgb in COLOURS.items():
        out["tile_%s.png" % letter] = tile(rgb)
    for step in range(8):
        out["spin_%d.png" % step] = spinner(step)
    out["star.png"] = star()
    out["arrow.png"] = arrow()
    out["panel.png"] = panel()
    out["button.png"] = button((255, 180, 70), (220, 110, 20))
    out["button_h.png"] = button((255, 225, 140), (250, 160, 60))
    return out


def write_sheet(name, frames, sheet_width=256):
    """Shelf-packs the pictures, trimmed unless told otherwise, and writes
    the picture with a format-2 property list."""
    placed = []
    x = y = shelf = 0
    for frame_name, picture in frames.items():
        bx, by, bw, bh = (0, 0, picture.width, picture.height) if frame_name in UNTRIMMED else picture.opaque_box()
        stored = picture.crop(bx, by, bw, bh)
        turned = frame_name in TURNED
        if turned:
            stored = stored.turned_clockwise()
        if x + stored.width > sheet_width:
            x, y, shelf = 0, y + shelf + 2, 0
        placed.append((frame_name, picture, (bx, by, bw, bh), stored, turned, x, y))
        x += stored.width + 2
        shelf = max(shelf, stored.height)
    height = 1
    while height < y + shelf:
        height *= 2
    sheet = Canvas(sheet_width, height)
    entries = []
    for frame_name, picture, (bx, by, bw, bh), stored, turned, px, py in placed:
        sheet.paste(stored, px, py)
        offset_x = bx + bw / 2 - picture.width / 2
        offset_y = picture.height / 2 - (by + bh / 2)
        entries.append(
            "        <key>%s</key>\n        <dict>\n"
            "            <key>frame</key>\n            <string>{{%d,%d},{%d,%d}}</string>\n"
            "            <key>offset</key>\n            <string>{%g,%g}</string>\n"
            "            <key>rotated</key>\n            <%s/>\n"
            "            <key>sourceColorRect</key>\n            <string>{{%d,%d},{%d,%d}}</string>\n"
            "            <key>sourceSize</key>\n            <string>{%d,%d}</string>\n"
            "        </dict>\n" % (frame_name, px, py, bw, bh, offset_x, offset_y, "true" if turned else "false",
                                   bx, by, bw, bh, picture.width, picture.height))
    with open(os.path.join(OUT, name + ".png"), "wb") as f:
        f.write(sheet.png())
    with open(os.path.join(OUT, name + ".plist"), "w") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
                '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n'
                '<plist version="1.0">\n<dict>\n    <key>frames</key>\n    <dict>\n')
        f.write("".join(entries))
        f.write("    </dict>\n    <key>metadata</key>\n    <dict>\n"
                "        <key>format</key>\n        <integer>2</integer>\n"
                "        <key>size</key>\n        <string>{%d,%d}</string>\n"
                "        <key>textureFileName</key>\n        <string>%s.png</string>\n"
                "    </dict>\n</dict>\n</plist>\n" % (sheet_width, height, name))


# --- bitmap font ----------------------------------------------------------

# Seven rows of five, top row first.
GLYPHS = {
    "A": ".###. #...# #...# ##### #...# #...# #...#", "B": "####. #...# #...# ####. #...# #...# ####.",
    "C": ".###. #...# #.... #.... #.... #...# .###.", "D": "####. #...# #...# #...# #...# #...# ####.",
    "E": "##### #.... #.... ####. #.... #.... #####", "F": "##### #.... #.... ####. #.... #.... #....",
    "G": ".###. #...# #.... #.### #...# #...# .####", "H": "#...# #...# #...# ##### #...# #...# #...#",
    "I": ".###. ..#.. ..#.. ..#.. ..#.. ..#.. .###.", "J": "..### ...#. ...#. ...#. ...#. #..#. .##..",
    "K": "#...# #..#. #.#.. ##... #.#.. #..#. #...#", "L": "#.... #.... #.... #.... #.... #.... #####",
    "M": "#...# ##.## #.#.# #.#.# #...# #...# #...#", "N": "#...# #...# ##..# #.#.# #..## #...# #...#",
    "O": ".###. #...# #...# #...# #...# #...# .###.", "P": "####. #...# #...# ####. #.... #.... #....",
    "Q": ".###. #...# #...# #...# #.#.# #..#. .##.#", "R": "####. #...# #...# ####. #.#.. #..#. #...#",
    "S": ".#### #.... #.... .###. ....# ....# ####.", "T": "##### ..#.. ..#.. ..#.. ..#.. ..#.. ..#..",
    "U": "#...# #...# #...# #...# #...# #...# .###.", "V": "#...# #...# #...# #...# #...# .#.#. ..#..",
    "W": "#...# #...# #...# #.#.# #.#.# #.#.# .#.#.", "X": "#...# #...# .#.#. ..#.. .#.#. #...# #...#",
    "Y": "#...# #...# .#.#. ..#.. ..#.. ..#.. ..#..", "Z": "##### ....# ...#. ..#.. .#... #.... #####",
    "0": ".###. #...# #..## #.#.# ##..# #...# .###.", "1": "..#.. .##.. ..#.. ..#.. ..#.. ..#.. .###.",
    "2": ".###. #...# ....# ...#. ..#.. .#... #####", "3": "##### ...#. ..#.. ...#. ....# #...# .###.",
    "4": "...#. ..##. .#.#. #..#. ##### ...#. ...#.", "5": "##### #.... ####. ....# ....# #...# .###.",
    "6": "..##. .#... #.... ####. #...# #...# .###.", "7": "##### ....# ...#. ..#.. .#... .#... .#...",
    "8": ".###. #...# #...# .###. #...# #...# .###.", "9": ".###. #...# #...# .#### ....# ...#. .##..",
    ":": "..... .##.. .##.. ..... .##.. .##.. .....", ".": "..... ..... ..... ..... ..... .##.. .##..",
    "!": "..#.. ..#.. ..#.. ..#.. ..#.. ..... ..#..", "-": "..... ..... ..... ##### ..... ..... .....",
    "/": "..... ....# ...#. ..#.. .#... #.... .....", "?": ".###. #...# ....# ...#. ..#.. ..... ..#..",
    "(": "...#. ..#.. .#... .#... .#... ..#.. ...#.", ")": ".#... ..#.. ...#. ...#. ...#. ..#.. .#...",
    "+": "..... ..#.. ..#.. ##### ..#.. ..#.. .....", ",": "..... ..... ..... ..... .##.. .##.. .#...",
}
PIXEL = 3
GLYPH_W, GLYPH_H = 5 * PIXEL, 7 * PIXEL


def write_font(name):
    chars = sorted(GLYPHS)
    columns = 12
    cell_w, cell_h = GLYPH_W + 2, GLYPH_H + 2
    page = Canvas(256, 128)
    places = {}
    for index, ch in enumerate(chars):
        cx, cy = 1 + (index % columns) * (cell_w + 1), 1 + (index // columns) * (cell_h + 1)
        bits = GLYPHS[ch].replace(" ", "")
        assert len(bits) == 35, ch
        for row in range(7):
            for col in range(5):
                if bits[row * 5 + col] == "#":
                    for dy in range(PIXEL):
                        for dx in range(PIXEL):
                            page.blend(cx + col * PIXEL + dx, cy + row * PIXEL + dy, (255, 255, 255), 1.0)
        places[ch] = (cx, cy)
    with open(os.path.join(OUT, name + ".png"), "wb") as f:
        f.write(page.png())
    lines = ['info face="Demo Pixel" size=%d bold=0 italic=0 charset="" unicode=1 stretchH=100 smooth=0 aa=1 '
             'padding=0,0,0,0 spacing=1,1' % GLYPH_H,
             "common lineHeight=%d base=%d scaleW=256 scaleH=128 pages=1 packed=0" % (GLYPH_H + 6, GLYPH_H),
             'page id=0 file="%s.png"' % name]
    entries = [(32, 0, 0, 0, 0)]
    for ch in chars:
        x, y = places[ch]
        entries.append((ord(ch), x, y, GLYPH_W, GLYPH_H))
        if ch.isalpha():
            entries.append((ord(ch.lower()), x, y, GLYPH_W, GLYPH_H))
    lines.append("chars count=%d" % len(entries))
    for code, x, y, w, h in entries:
        advance = GLYPH_W + PIXEL if code != 32 else GLYPH_W
        lines.append("char id=%-4d x=%-4d y=%-4d width=%-3d height=%-3d xoffset=0 yoffset=0 xadvance=%d page=0 chnl=15"
                     % (code, x, y, w, h, advance))
    with open(os.path.join(OUT, name + ".fnt"), "w") as f:
        f.write("\n".join(lines) + "\n")


# --- sound ----------------------------------------------------------------

def write_click(name, rate=22050):
    frames = bytearray()
    for i in range(int(rate * 0.07)):
        t = i / rate
        frequency = 1400 - 8000 * t
        value = math.sin(2 * math.pi * frequency * t) * math.exp(-t * 60) * 0.6
        frames.extend(struct.pack("<h", int(value * 32767)))
    with wave.open(os.path.join(OUT, name), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(bytes(frames))


def main():
    os.makedirs(OUT, exist_ok=True)
    write_sheet("demo_sheet", pictures())
    write_font("pixel")
    write_click("click.wav")


if __name__ == "__main__":
    main()
