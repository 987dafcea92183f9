"""A 5 x 7 pixel font drawn as rounded strokes.

Lit pixels become discs joined by capsules to their lit neighbours (diagonal
neighbours only where no orthogonal pixel already joins them), so the pixel
grid reads as a smooth marker-drawn type face. Used both for the bitmap fonts
and for the numbers baked into signs.
"""

import math

from canvas import Canvas, clamp, _seg_dist

GLYPHS = {
    "0": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "1": ["..#..", ".##..", "#.#..", "..#..", "..#..", "..#..", "#####"],
    "2": [".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"],
    "3": [".###.", "#...#", "....#", "..##.", "....#", "#...#", ".###."],
    "4": ["...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."],
    "5": ["#####", "#....", "####.", "....#", "....#", "#...#", ".###."],
    "6": ["..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."],
    "7": ["#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."],
    "8": [".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."],
    "9": [".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."],
    "/": ["....#", "....#", "...#.", "..#..", ".#...", "#....", "#...."],
    "x": [".....", ".....", "#...#", ".#.#.", "..#..", ".#.#.", "#...#"],
    "+": [".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."],
    "-": [".....", ".....", ".....", "#####", ".....", ".....", "....."],
    ":": ["...", ".#.", ".#.", "...", ".#.", ".#.", "..."],
    ".": ["...", "...", "...", "...", "...", ".#.", ".#."],
    ",": ["...", "...", "...", "...", "...", ".#.", "#.."],
    "!": [".#.", ".#.", ".#.", ".#.", ".#.", "...", ".#."],
    "?": [".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."],
    "%": ["##..#", "##..#", "...#.", "..#..", ".#...", "#..##", "#..##"],
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "B": ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    "C": [".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."],
    "D": ["####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "F": ["#####", "#....", "#....", "####.", "#....", "#....", "#...."],
    "G": [".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"],
    "H": ["#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "I": [".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "J": ["..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."],
    "K": ["#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "M": ["#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"],
    "N": ["#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "P": ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    "Q": [".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "S": [".###.", "#...#", "#....", ".###.", "....#", "#...#", ".###."],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "U": ["#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "V": ["#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
    "W": ["#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."],
    "X": ["#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"],
    "Y": ["#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."],
    "Z": ["#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"],
    " ": ["...", "...", "...", "...", "...", "...", "..."],
}

ROWS = 7


def glyph_segments(ch):
    """Stroke segments of a glyph in grid units, plus its column count."""
    rows = GLYPHS[ch]
    cols = len(rows[0])
    lit = {(c, r) for r in range(ROWS) for c in range(cols) if rows[r][c] == "#"}
    segs = []
    for (c, r) in sorted(lit):
        segs.append(((c, r), (c, r)))
        if (c + 1, r) in lit:
            segs.append(((c, r), (c + 1, r)))
        if (c, r + 1) in lit:
            segs.append(((c, r), (c, r + 1)))
        for dc in (-1, 1):
            if (c + dc, r + 1) in lit and (c + dc, r) not in lit and (c, r + 1) not in lit:
                segs.append(((c, r), (c + dc, r + 1)))
    return segs, cols


class Style:
    def __init__(self, pitch, stroke, outline, top, bottom, edge, shadow=(0, 0), shadow_alpha=0.0,
                 gloss=0.0, tracking=None):
        self.pitch = pitch          # pixels between pixel centres
        self.stroke = stroke        # stroke radius in pixels
        self.outline = outline      # outline width in pixels
        self.top = top              # fill colour at the top of a glyph
        self.bottom = bottom        # fill colour at the bottom
        self.edge = edge            # outline colour
        self.shadow = shadow        # drop-shadow offset
        self.shadow_alpha = shadow_alpha
        self.gloss = gloss          # strength of the light band on the upper half
        self.tracking = pitch * 0.9 if tracking is None else tracking

    @property
    def pad(self):
        return self.stroke + self.outline + 1

    def glyph_size(self, ch):
        _, cols = glyph_segments(ch)
        w = (cols - 1) * self.pitch + 2 * self.pad + abs(self.shadow[0])
        h = (ROWS - 1) * self.pitch + 2 * self.pad + abs(self.shadow[1])
        return int(math.ceil(w)), int(math.ceil(h))

    def advance(self, ch):
        _, cols = glyph_segments(ch)
        return (cols - 1) * self.pitch + 2 * self.stroke + self.tracking

    def line_height(self):
        return int(math.ceil((ROWS - 1) * self.pitch + 2 * self.pad + abs(self.shadow[1]) + 2))


def _glyph_sdf(segs, ox, oy, pitch, stroke):
    pts = [((a[0] * pitch + ox, a[1] * pitch + oy), (b[0] * pitch + ox, b[1] * pitch + oy)) for a, b in segs]
    reach = stroke + pitch * 1.5

    def f(x, y):
        best = 1e9
        for (ax, ay), (bx, by) in pts:
            if x < min(ax, bx) - reach or x > max(ax, bx) + reach or y < min(ay, by) - reach or y > max(ay, by) + reach:
                continue
            d = _seg_dist(x, y, ax, ay, bx, by)
            if d < best:
                best = d
        return best - stroke
    return f


def draw_glyph(canvas, ch, x, y, style, alpha=1.0):
    """Draws ch with the top-left of its box at (x, y)."""
    segs, cols = glyph_segments(ch)
    if not segs:
        return
    ox, oy = x + style.pad, y + style.pad
    sdf = _glyph_sdf(segs, ox, oy, style.pitch, style.stroke)
    w, h = style.glyph_size(ch)
    bbox = (x, y, x + w, y + h)
    top_y, bot_y = oy - style.stroke, oy + (ROWS - 1) * style.pitch + style.stroke
    if style.shadow_alpha > 0:
        sx, sy = style.shadow
        sh = lambda px, py: sdf(px - sx, py - sy)
        canvas.draw(sh, (0.0, 0.0, 0.0, style.shadow_alpha * alpha), bbox, soft=1.6, grow=-style.outline)
    canvas.draw(sdf, style.edge[:3] + (style.edge[3] * alpha,), bbox, grow=-style.outline)

    def fill(px, py, d):
        t = clamp((py - top_y) / max(1.0, bot_y - top_y))
        c = [style.top[i] + (style.bottom[i] - style.top[i]) * t for i in range(4)]
        if style.gloss and t < 0.45:
            g = style.gloss * (1 - t / 0.45)
            c = [c[i] + (1 - c[i]) * g for i in range(3)] + [c[3]]
        return (c[0], c[1], c[2], c[3] * alpha)
    canvas.draw(sdf, fill, bbox)


def text_width(text, style):
    if not text:
        return 0
    w = sum(style.advance(ch) for ch in text) - style.tracking
    return w + 2 * (style.outline + 1) + abs(style.shadow[0])


def draw_text(canvas, text, cx, cy, style, alpha=1.0):
    """Draws text centred on (cx, cy)."""
    img = render_text(text, style, alpha)
    canvas.paste(img, int(round(cx - img.w / 2.0)), int(round(cy - img.h / 2.0)))


def render_text(text, style, alpha=1.0):
    """A canvas just big enough for text."""
    w = int(math.ceil(text_width(text, style))) + 2
    h = style.line_height()
    c = Canvas(w, h)
    pen = 1.0
    for ch in text:
        draw_glyph(c, ch, int(round(pen)), 1, style, alpha)
        pen += style.advance(ch)
    return c


# --- the game's type styles -----------------------------------------------------

from canvas import hexcol  # noqa: E402

# Moves made / move limit next to the moves icon.
STEPS = Style(pitch=4.6, stroke=2.1, outline=2.2, top=hexcol("FFFFFF"), bottom=hexcol("C9D6F0"),
              edge=hexcol("0E1424"), shadow=(0, 2), shadow_alpha=0.45, gloss=0.0)
# The running score.
SCORE = Style(pitch=5.2, stroke=2.4, outline=2.4, top=hexcol("FFF4B8"), bottom=hexcol("FFB82E"),
              edge=hexcol("2A1606"), shadow=(0, 2), shadow_alpha=0.5, gloss=0.25)
# Bonus totals and the step bonus, shown large over the board.
BONUS = Style(pitch=7.2, stroke=3.3, outline=3.2, top=hexcol("FFFFFF"), bottom=hexcol("FF9A3C"),
              edge=hexcol("3A0E16"), shadow=(0, 3), shadow_alpha=0.55, gloss=0.35)
# Numbers baked into the level signs.
SIGN = Style(pitch=4.8, stroke=2.2, outline=2.0, top=hexcol("FFFFFF"), bottom=hexcol("BFD2FF"),
             edge=hexcol("0B1020"), shadow=(0, 2), shadow_alpha=0.4)
# The big multiplier numbers.
MULT2 = Style(pitch=11.0, stroke=5.0, outline=4.0, top=hexcol("E6FFFF"), bottom=hexcol("29B6F0"),
              edge=hexcol("06223A"), shadow=(0, 4), shadow_alpha=0.5, gloss=0.3)
MULT5 = Style(pitch=11.0, stroke=5.0, outline=4.0, top=hexcol("FFF8C0"), bottom=hexcol("FF5A2A"),
              edge=hexcol("3A0808"), shadow=(0, 4), shadow_alpha=0.5, gloss=0.35)
TITLE = Style(pitch=8.0, stroke=3.6, outline=3.4, top=hexcol("FFFFFF"), bottom=hexcol("FFFFFF"),
              edge=hexcol("0B1020"), shadow=(0, 4), shadow_alpha=0.5, gloss=0.0)
