"""Head-up display, signs, bonus and multiplier pictures."""

import math

from canvas import (Canvas, clamp, hexcol, mix, shade, with_alpha, grey, sd_round_box, sd_rect, sd_circle,
                    sd_ring, sd_capsule, sd_polygon, sd_union, sd_intersect, sd_offset, star_points)
import cells
import font

HUD_W, HUD_H = 220, 100
BONUS_W, BONUS_H = 280, 100
MULT_W, MULT_H = 240, 160
SIGN_W, SIGN_H = 200, 64
MOVES_SIGN_W, MOVES_SIGN_H = 240, 80
ICON = 56

PANEL = hexcol("162036")
PANEL_EDGE = hexcol("4A5B82")
RED = hexcol("E8475A")


def panel(c, x0, y0, x1, y1, r, fill=PANEL, edge=PANEL_EDGE, alpha=0.94):
    box = sd_rect(x0, y0, x1, y1, r)
    c.draw(sd_offset(box, 0, 3), (0, 0, 0, 0.45), soft=4.0)
    c.draw(box, with_alpha(shade(edge, -0.1), alpha))
    inner = sd_rect(x0 + 2, y0 + 2, x1 - 2, y1 - 2, max(1, r - 2))
    c.draw(inner, lambda x, y, d: with_alpha(mix(shade(fill, 0.12), shade(fill, -0.1), clamp((y - y0) / max(1, y1 - y0))), alpha))
    # A thin light line along the top edge.
    c.draw(sd_intersect(sd_rect(x0 + 2, y0 + 2, x1 - 2, y1 - 2, max(1, r - 2)),
                        lambda x, y: abs(y - (y0 + 3.5)) - 0.8), (1, 1, 1, 0.12))


def bullseye(c, cx, cy, r, faded=False):
    rings = [(1.0, hexcol("F2F4F8")), (0.78, RED), (0.56, hexcol("F2F4F8")), (0.34, RED)]
    c.draw(sd_circle(cx, cy + 1.5, r), (0, 0, 0, 0.4), soft=2.5)
    c.draw(sd_circle(cx, cy, r + 1.8), cells.INK)
    for k, col in rings:
        if faded:
            col = grey(col, 0.9)
        c.draw(sd_circle(cx, cy, r * k), col)
    c.draw(sd_circle(cx - r * 0.3, cy - r * 0.35, r * 0.3), (1, 1, 1, 0.18))


def moves_icon(c, cx, cy, r, col=(1, 1, 1, 1)):
    """A circular arrow: the moves counter."""
    gap = lambda x, y: 1.0 if -0.55 < math.atan2(y - cy, x - cx) < 0.35 else -1.0
    arc = sd_intersect(sd_ring(cx, cy, r, r * 0.18), gap)
    ang = -0.55
    hx, hy = cx + r * math.cos(ang), cy + r * math.sin(ang)
    # Arrow head pointing along the arc, clockwise.
    tx, ty = -math.sin(ang), math.cos(ang)
    nx, ny = math.cos(ang), math.sin(ang)
    s = r * 0.5
    head = sd_polygon([(hx + nx * s, hy + ny * s), (hx - nx * s, hy - ny * s), (hx + tx * s * 1.1, hy + ty * s * 1.1)], 0.6)
    shape = sd_union(arc, head)
    c.draw(shape, cells.INK, grow=-2.0)
    c.draw(shape, col)


def target_slot(c, cx, cy):
    outer = sd_round_box(cx, cy, 37, 37, 12)
    c.draw(outer, hexcol("0A101E", 0.95))
    c.draw(lambda x, y: abs(outer(x, y) + 0.8) - 0.8, (1, 1, 1, 0.1))


def hud_base(faded=False):
    c = Canvas(HUD_W, HUD_H)
    panel(c, 3, 3, HUD_W - 3, HUD_H - 5, 18)
    bullseye(c, 56, 48, 30, faded)
    target_slot(c, 156, 48)
    return c


def swatch(letter, scale):
    tile = cells.plain_tile(cells.COLOUR[letter], letter)
    return tile.transformed(76, 76, scale=scale * 1.2)


def hud_frames(letter):
    """The target colour dropping into the display at the start of a level;
    the last frame stays shown for the whole level."""
    frames = []
    for k, (scale, flash, ring) in enumerate([(None, 0, 0), (0.4, 0, 0), (1.22, 0.55, 0),
                                              (0.94, 0.15, 0), (1.03, 0, 30), (1.0, 0, 0)]):
        c = hud_base()
        if scale:
            sw = swatch(letter, scale)
            c.paste(sw, 156 - 38, 48 - 38)
            if flash:
                c.draw(sd_round_box(156, 48, 34 * scale, 34 * scale, 11),
                       lambda x, y, d, f=flash: (1, 1, 1, f * clamp(1 - math.hypot(x - 156, y - 48) / 45)))
            if ring:
                c.draw(sd_ring(156, 48, ring + 10, 1.6), with_alpha(shade(cells.COLOUR[letter], 0.6), 0.8))
                for i in range(4):
                    a = math.pi / 4 + i * math.pi / 2
                    cells.sparkle(c, 156 + 44 * math.cos(a), 48 + 44 * math.sin(a), 6, (1, 1, 1, 0.9))
        frames.append(c)
    return frames


def hud_target_gone():
    """The display after a level lost with moves left: no target colour can be
    reached any more."""
    c = hud_base(faded=True)
    tile = cells.stone_tile().transformed(76, 76, scale=1.2)
    c.paste(tile, 156 - 38, 48 - 38)
    cross = sd_union(sd_capsule(136, 28, 176, 68, 5), sd_capsule(176, 28, 136, 68, 5))
    c.draw(cross, cells.INK, grow=-2.0)
    c.draw(cross, lambda x, y, d: mix(hexcol("FF7A88"), hexcol("D02A3E"), clamp((y - 24) / 48.0)))
    return c


def target_caption():
    c = Canvas(ICON, ICON)
    bullseye(c, 28, 27, 22)
    return c


def moves_caption():
    c = Canvas(ICON, ICON)
    c.draw(sd_circle(28, 29, 25), (0, 0, 0, 0.4), soft=2.5)
    c.draw(sd_circle(28, 28, 25), cells.INK)
    c.draw(sd_circle(28, 28, 23), lambda x, y, d: mix(hexcol("3B82F6"), hexcol("1E4FB8"), clamp((y - 5) / 46.0)))
    moves_icon(c, 28, 28, 13)
    return c


def flag(c, x, y, h):
    """A level flag with its pole's foot at (x, y)."""
    pole = sd_capsule(x, y, x, y - h, 2.0)
    cloth = sd_polygon([(x + 1, y - h), (x + h * 0.75, y - h * 0.78), (x + 1, y - h * 0.52)], 1.0)
    c.draw(sd_union(pole, cloth), cells.INK, grow=-2.0)
    c.draw(pole, hexcol("E6EAF2"))
    c.draw(cloth, lambda px, py, d: mix(hexcol("FF8A9A"), RED, clamp((py - (y - h)) / (h * 0.5))))


def level_sign(number, tint=hexcol("2A3A66")):
    c = Canvas(SIGN_W, SIGN_H)
    panel(c, 3, 3, SIGN_W - 3, SIGN_H - 6, 16, fill=tint)
    flag(c, 40, 48, 34)
    font.draw_text(c, "%02d" % number, 128, 29, font.SIGN)
    return c


def out_of_moves_sign():
    c = Canvas(MOVES_SIGN_W, MOVES_SIGN_H)
    panel(c, 3, 3, MOVES_SIGN_W - 3, MOVES_SIGN_H - 6, 18, fill=hexcol("5A1A2A"), edge=hexcol("C0485C"))
    c.draw(sd_circle(58, 37, 25), cells.INK)
    c.draw(sd_circle(58, 37, 23), hexcol("2A3450"))
    moves_icon(c, 58, 37, 13)
    slash = sd_capsule(40, 55, 76, 19, 3.2)
    c.draw(slash, cells.INK, grow=-1.8)
    c.draw(slash, hexcol("FF5A6E"))
    font.draw_text(c, "0", 150, 37, font.BONUS)
    return c


def bonus_base():
    c = Canvas(BONUS_W, BONUS_H)
    panel(c, 6, 10, BONUS_W - 6, BONUS_H - 12, 22, fill=hexcol("3A1E5C"), edge=hexcol("B98AF0"))
    bullseye(c, 52, 44, 26)
    font.draw_text(c, "+1000", 168, 44, font.BONUS)
    return c


def bonus_frames():
    """The target bonus badge popping in; the last frame stays until the
    level-complete pop-up."""
    base = bonus_base()
    frames = []
    for scale, glint in [(0.3, 0), (0.8, 0), (1.16, 0.5), (0.94, 0), (1.04, 0.3), (1.0, 0), (1.0, 0)]:
        c = base.transformed(BONUS_W, BONUS_H, scale=scale, alpha=clamp(scale * 1.6))
        if glint:
            for i, (x, y) in enumerate(((30, 16), (250, 22), (140, 88), (260, 80))):
                cells.sparkle(c, x, y, 8 + 3 * i % 2, (1, 1, 1, glint + 0.3))
        frames.append(c)
    return frames


def burst(c, cx, cy, r, col, tips, rotation):
    pts = star_points(cx, cy, r, r * 0.55, tips, rotation)
    c.draw(sd_polygon(pts), lambda x, y, d: with_alpha(col, col[3] * clamp(1 - math.hypot(x - cx, y - cy) / r)))


def multiplier_frames(text, style, ray_colour):
    word = font.render_text(text, style)
    frames = []
    specs = [(0.3, 0.2, 0.0), (0.75, 0.5, 0.2), (1.22, 0.9, 0.4), (0.95, 0.8, 0.6),
             (1.05, 0.7, 0.8), (1.0, 0.6, 1.0), (1.0, 0.4, 1.2), (0.9, 0.15, 1.4)]
    for k, (scale, rays, rot) in enumerate(specs):
        c = Canvas(MULT_W, MULT_H)
        burst(c, MULT_W / 2, MULT_H / 2, 76 * min(1.1, scale + 0.2), with_alpha(ray_colour, rays), 12, rot)
        alpha = 1.0 if k < 7 else 0.45
        w = word.transformed(MULT_W, MULT_H, scale=scale, alpha=alpha)
        c.paste(w, 0, 0)
        if k in (2, 4):
            for i in range(5):
                a = rot + i * 2 * math.pi / 5
                cells.sparkle(c, MULT_W / 2 + 88 * math.cos(a), MULT_H / 2 + 58 * math.sin(a), 7, (1, 1, 1, 0.85))
        frames.append(c)
    return frames
