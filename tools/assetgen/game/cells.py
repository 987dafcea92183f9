"""Board cell pictures: colour tiles, region tiles, marks and their effects."""

import math

from canvas import (Canvas, clamp, hexcol, mix, shade, with_alpha, sd_round_box, sd_rect, sd_circle,
                    sd_ring, sd_capsule, sd_polyline, sd_polygon, sd_union, sd_intersect, sd_offset,
                    regular_polygon, star_points)

CELL = 60          # a cell picture is CELL x CELL; the layout's cell size must match
INSET = 3          # gap to the cell edge on sides that are not joined
RADIUS = 11        # corner radius of a tile
EDGE = 2.0         # outline width

# Colour number order: violet, pink, orange, blue, green, yellow.
COLOURS = [
    ("v", "violet", hexcol("9B5DE5")),
    ("p", "pink", hexcol("F25CAF")),
    ("o", "orange", hexcol("FF8A26")),
    ("b", "blue", hexcol("2E86EB")),
    ("g", "green", hexcol("38C257")),
    ("y", "yellow", hexcol("FFD43B")),
]
COLOUR = {c[0]: c[2] for c in COLOURS}
COLOUR_NAME = {c[0]: c[1] for c in COLOURS}

LIGHT = (-0.6, -0.8)    # towards the light, image coordinates (y down)

SLATE = hexcol("4A5570")
STONE = hexcol("2C3242")
INK = hexcol("121826")


# --- colour-blind glyphs -----------------------------------------------------

def glyph_sdf(letter, cx=30.0, cy=30.0, size=1.0):
    s = size
    if letter == "v":      # diamond
        return sd_polygon([(cx, cy - 11 * s), (cx + 11 * s, cy), (cx, cy + 11 * s), (cx - 11 * s, cy)], 1.2 * s)
    if letter == "p":      # disc
        return sd_circle(cx, cy, 9 * s)
    if letter == "o":      # triangle
        return sd_polygon(regular_polygon(cx, cy + 2 * s, 11 * s, 3), 1.5 * s)
    if letter == "b":      # square
        return sd_round_box(cx, cy, 8 * s, 8 * s, 2 * s)
    if letter == "g":      # plus
        return sd_union(sd_round_box(cx, cy, 10 * s, 3.6 * s, 1.5 * s), sd_round_box(cx, cy, 3.6 * s, 10 * s, 1.5 * s))
    if letter == "y":      # star
        return sd_polygon(star_points(cx, cy + 1 * s, 12 * s, 5.2 * s, 5), 0.8 * s)
    raise ValueError(letter)


def draw_glyph(c, letter, col, strength, cx=30.0, cy=30.0, size=1.0):
    g = glyph_sdf(letter, cx, cy, size)
    bbox = (cx - 16 * size, cy - 16 * size, cx + 16 * size, cy + 16 * size)
    # Light lip below the engraving, then the dark engraving itself.
    c.draw(sd_offset(g, 0, 1.2 * size), with_alpha(shade(col, 0.6), 0.35 * strength), bbox)
    c.draw(g, with_alpha(shade(col, -0.58), 0.85 * strength), bbox)


# --- tile geometry -----------------------------------------------------------

def tile_sdf(sides):
    h = CELL / 2.0
    parts = [sd_round_box(h, h, h - INSET, h - INSET, RADIUS)]
    far = 400
    if "u" in sides:
        parts.append(sd_rect(INSET, -far, CELL - INSET, h))
    if "d" in sides:
        parts.append(sd_rect(INSET, h, CELL - INSET, far))
    if "l" in sides:
        parts.append(sd_rect(-far, INSET, h, CELL - INSET))
    if "r" in sides:
        parts.append(sd_rect(h, INSET, far, CELL - INSET))
    # Two joined sides meeting at a corner fill that corner, so that a 2 x 2
    # block of the region reads as one solid pool.
    for a, b, x0, y0, x1, y1 in (("u", "l", -far, -far, h, h), ("u", "r", h, -far, far, h),
                                 ("d", "l", -far, h, h, far), ("d", "r", h, h, far, far)):
        if a in sides and b in sides:
            parts.append(sd_rect(x0, y0, x1, y1))
    return sd_union(*parts)


class Geometry:
    """Distance and outward normal at every pixel centre of a cell."""

    def __init__(self, sdf, w=CELL, h=CELL):
        self.w, self.h = w, h
        self.d = []
        self.n = []
        e = 0.5
        for y in range(h):
            for x in range(w):
                fx, fy = x + 0.5, y + 0.5
                d = sdf(fx, fy)
                self.d.append(d)
                if d < 0.5:
                    gx = sdf(fx + e, fy) - sdf(fx - e, fy)
                    gy = sdf(fx, fy + e) - sdf(fx, fy - e)
                    ln = math.hypot(gx, gy) or 1.0
                    self.n.append((gx / ln, gy / ln))
                else:
                    self.n.append((0.0, 0.0))


_GEOM = {}


def geometry(sides):
    if sides not in _GEOM:
        _GEOM[sides] = Geometry(tile_sdf(sides))
    return _GEOM[sides]


def paint_tile(c, geom, col, raised, gloss=0.0):
    """Shades a tile of geometry geom in colour col onto canvas c.

    Raised tiles (cells outside the pool) get a vertical gradient and a
    gloss; pool tiles stay flat so that joined cells show no seam, with a
    thin light rim inside a darker outline marking the pool's border."""
    top, bottom = shade(col, 0.16), shade(col, -0.14)
    edge = shade(col, -0.62 if raised else -0.7)
    edge_w = EDGE if raised else 2.6
    bevel = 5.5
    for y in range(geom.h):
        for x in range(geom.w):
            i = y * geom.w + x
            d = geom.d[i]
            if d >= 0.5:
                continue
            cov = clamp(0.5 - d)
            depth = -d - edge_w
            if raised:
                base = mix(top, bottom, y / float(geom.h))
            else:
                base = shade(col, 0.05)
                rim = clamp(1.0 - abs(depth - 1.3) / 1.1)
                base = shade(base, 0.42 * rim)
            nx, ny = geom.n[i]
            lit = nx * LIGHT[0] + ny * LIGHT[1]
            if depth < bevel:
                fall = 1.0 - max(0.0, depth) / bevel
                fall *= fall
                base = shade(base, (0.5 if lit > 0 else 0.32) * lit * fall)
            if gloss and raised:
                # A soft highlight on the upper part of a raised tile.
                gy = (y + 0.5 - 15.0) / 9.0
                gx = (x + 0.5 - 30.0) / 22.0
                g = 1.0 - (gx * gx + gy * gy)
                if g > 0:
                    base = shade(base, gloss * min(1.0, g * 2.0))
            # Outline: blend from the edge colour into the body over a pixel.
            t = clamp(depth + 0.5)
            p = mix(edge, base, t)
            c.blend(x, y, p[0], p[1], p[2], cov * col[3])


def drop_shadow(c, sdf, alpha=0.45, dy=2.0):
    c.draw(sd_offset(sdf, 0, dy), (0.0, 0.0, 0.0, alpha), soft=3.0, grow=0.5)


def plain_tile(col, letter=None):
    c = Canvas(CELL, CELL)
    drop_shadow(c, tile_sdf(""))
    paint_tile(c, geometry(""), col, raised=True, gloss=0.22)
    if letter:
        draw_glyph(c, letter, col, 1.0)
    return c


def region_tile(col, sides, letter):
    c = Canvas(CELL, CELL)
    paint_tile(c, geometry(sides), col, raised=False)
    draw_glyph(c, letter, col, 0.32)
    return c


def hidden_tile():
    """A placed cell whose colour is not yet shown."""
    c = Canvas(CELL, CELL)
    drop_shadow(c, tile_sdf(""))
    paint_tile(c, geometry(""), SLATE, raised=True, gloss=0.12)
    c.draw(sd_ring(30, 30, 7.5, 1.6), with_alpha(shade(SLATE, 0.35), 0.8))
    c.draw(sd_circle(30, 30, 2.6), with_alpha(shade(SLATE, 0.45), 0.9))
    return c


def stone_tile():
    """A cell that cannot be taken: locked, or left over on a lost board."""
    c = Canvas(CELL, CELL)
    drop_shadow(c, tile_sdf(""))
    paint_tile(c, geometry(""), STONE, raised=True, gloss=0.06)
    inner = sd_round_box(30, 30, 23, 23, 8)
    hatch = lambda x, y: abs(((x + y) % 9.0) - 4.5) - 1.0
    c.draw(sd_intersect(inner, hatch), with_alpha(shade(STONE, 0.22), 0.55))
    return c


# --- marks ---------------------------------------------------------------------

def _badge(c):
    c.draw(sd_circle(30, 30, 21), (0.04, 0.06, 0.11, 0.55), soft=1.5)


def _lock_parts(lift=0.0, tilt=0.0):
    shackle_top = sd_intersect(sd_ring(30, 25 - lift, 8.5, 2.4), lambda x, y: y - (25 - lift))
    legs = sd_union(sd_capsule(21.5, 25 - lift, 21.5, 31 - lift * 0.2, 2.4),
                    sd_capsule(38.5, 25 - lift, 38.5, 31 - lift, 2.4))
    shackle = sd_union(shackle_top, legs)
    body = sd_round_box(30, 38.5, 13, 10, 3.5)
    hole = sd_union(sd_circle(30, 36.5, 2.8), sd_rect(28.6, 36.5, 31.4, 43, 1.0))
    return shackle, body, hole


def draw_lock(c, lift=0.0):
    shackle, body, hole = _lock_parts(lift)
    ink = INK
    c.draw(sd_offset(body, 0, 2), (0, 0, 0, 0.45), soft=2.5, grow=-1.0)
    c.draw(shackle, ink, grow=-1.8)
    c.draw(shackle, lambda x, y, d: mix(hexcol("EEF2F8"), hexcol("9AA4B8"), clamp((y - 14) / 18.0)))
    c.draw(body, ink, grow=-1.8)
    c.draw(body, lambda x, y, d: mix(hexcol("FFE38A"), hexcol("D99A1E"), clamp((y - 28) / 21.0)))
    c.draw(sd_rect(19, 30.5, 41, 32.2, 0.8), (1, 1, 1, 0.35))
    c.draw(hole, ink)


def lock_mark():
    c = Canvas(CELL, CELL)
    draw_lock(c)
    return c


def key_mark():
    c = Canvas(CELL, CELL)
    _badge(c)
    bow = sd_ring(21, 21, 6.5, 2.6)
    shaft = sd_capsule(25.5, 25.5, 42, 42, 2.6)
    teeth = sd_union(sd_capsule(35, 35, 30.5, 39.5, 2.3), sd_capsule(40, 40, 35.5, 44.5, 2.3))
    key = sd_union(bow, shaft, teeth)
    c.draw(sd_offset(key, 0, 1.5), (0, 0, 0, 0.5), soft=2.0, grow=-1.5)
    c.draw(key, INK, grow=-1.9)
    c.draw(key, lambda x, y, d: mix(hexcol("FFF1A8"), hexcol("E0A21F"), clamp((x + y - 20) / 60.0)))
    c.draw(sd_ring(21, 21, 6.5, 0.7), (1, 1, 1, 0.45))
    return c


def _arrow_sdf(points, head_at, r=2.4):
    line = sd_polyline(points, r)
    hx, hy = head_at
    head = sd_polygon([(hx - 7, hy - 6.5), (hx + 2.5, hy), (hx - 7, hy + 6.5)], 0.8)
    return sd_union(line, head)


def shuffle_mark():
    c = Canvas(CELL, CELL)
    _badge(c)
    a = _arrow_sdf([(15, 23), (22, 23), (34, 37), (38, 37)], (43, 37))
    b = _arrow_sdf([(15, 37), (22, 37), (34, 23), (38, 23)], (43, 23))
    for s in (a, b):
        c.draw(s, INK, grow=-1.9)
        c.draw(s, lambda x, y, d: mix(hexcol("FFFFFF"), hexcol("B9E6FF"), clamp((y - 18) / 24.0)))
    return c


# --- animations ------------------------------------------------------------------

def sparkle(c, x, y, r, col):
    c.draw(sd_polygon(star_points(x, y, r, r * 0.28, 4, 0.0)), col, bbox=(x - r - 2, y - r - 2, x + r + 2, y + r + 2))


def effect_frames(col):
    """Glint over a cell of the region after a move; the last frame is empty
    because the effect sprite stays shown over the region."""
    light = shade(col, 0.7)
    frames = []
    inside = sd_round_box(30, 30, 27, 27, RADIUS)
    specs = [(0, 0.0, 0.75, 0.0), (10, 3.2, 0.55, 0.0), (16, 2.6, 0.32, 0.9),
             (22, 2.0, 0.16, 0.6), (27, 1.4, 0.05, 0.25), (None, 0, 0, 0)]
    for ring_r, ring_w, glow, spark in specs:
        c = Canvas(CELL, CELL)
        if ring_r is not None:
            if glow:
                c.draw(inside, lambda x, y, d, g=glow: with_alpha(light, g * clamp(1.0 - math.hypot(x - 30, y - 30) / 30.0) ** 1.2))
            if ring_w:
                c.draw(sd_intersect(sd_ring(30, 30, ring_r, ring_w / 2), inside),
                       with_alpha(mix(light, (1, 1, 1, 1), 0.5), min(0.9, glow + 0.35)))
            if spark:
                rr = ring_r - 2
                for k in range(4):
                    ang = math.pi / 4 + k * math.pi / 2
                    sparkle(c, 30 + rr * math.cos(ang), 30 + rr * math.sin(ang), 4.5, with_alpha((1, 1, 1, 1), spark))
        frames.append(c)
    return frames


def shake_frames(tile):
    return [tile.transformed(CELL, CELL, angle=math.radians(a), dx=dx, dy=dy)
            for a, dx, dy in ((5.0, 0.0, 0.0), (-5.0, 0.0, 0.0), (2.5, 0.0, -1.0))]


def board_shake_frames(tile):
    """Eight poses of the hidden cell that the four board shakes combine."""
    poses = [dict(angle=math.radians(4)), dict(angle=math.radians(-4)),
             dict(dy=-2.0), dict(dy=2.0), dict(dx=-2.0), dict(dx=2.0),
             dict(scale=0.92), dict(scale=0.96)]
    return [tile.transformed(CELL, CELL, **p) for p in poses]


def start_frames():
    """The start cell's greeting: a pearl tile with a gold star that pulses."""
    pearl = hexcol("F3F6FB")
    base = Canvas(CELL, CELL)
    drop_shadow(base, tile_sdf(""))
    paint_tile(base, geometry(""), pearl, raised=True, gloss=0.3)
    frames = []
    for k, (scale, star, ring) in enumerate([(0.9, 0.8, None), (1.0, 1.0, 12), (1.04, 1.15, 19),
                                            (1.0, 1.0, 25), (0.97, 0.95, None), (1.0, 1.0, None)]):
        c = base.transformed(CELL, CELL, scale=scale)
        st = sd_polygon(star_points(30, 31, 13 * star, 5.5 * star, 5), 1.0)
        c.draw(st, INK, grow=-1.6)
        c.draw(st, lambda x, y, d: mix(hexcol("FFE88A"), hexcol("F0A21A"), clamp((y - 18) / 26.0)))
        if ring:
            c.draw(sd_intersect(sd_ring(30, 30, ring, 1.6), sd_round_box(30, 30, 27, 27, RADIUS)),
                   (1.0, 0.85, 0.35, 0.8 - ring / 40.0))
        frames.append(c)
    return frames


def lock_blast_frames():
    frames = []
    c = Canvas(CELL, CELL)
    draw_lock(c)
    frames.append(c.transformed(CELL, CELL, angle=math.radians(9)))
    frames.append(c.transformed(CELL, CELL, angle=math.radians(-9)))
    o = Canvas(CELL, CELL)
    draw_lock(o, lift=6.0)
    frames.append(o)
    f = o.transformed(CELL, CELL, scale=1.08)
    f.draw(sd_circle(30, 32, 20), lambda x, y, d: (1, 0.95, 0.75, 0.55 * clamp(1 - math.hypot(x - 30, y - 32) / 20)))
    frames.append(f)
    for k, (dist, alpha) in enumerate(((14, 0.95), (21, 0.55), (26, 0.2))):
        s = Canvas(CELL, CELL)
        s.draw(sd_ring(30, 32, dist, 1.5), (1, 0.9, 0.55, alpha * 0.7))
        for i in range(7):
            ang = i * 2 * math.pi / 7 + 0.3
            x, y = 30 + dist * math.cos(ang), 32 + dist * math.sin(ang)
            shard = sd_polygon(regular_polygon(x, y, 3.6 - k * 0.6, 3, ang * 2))
            s.draw(shard, with_alpha(hexcol("FFE38A") if i % 2 else hexcol("E6EBF2"), alpha))
        frames.append(s)
    frames.append(Canvas(CELL, CELL))
    return frames
