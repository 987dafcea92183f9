"""Buttons, icons, panels and the full-screen pictures."""

import math

from canvas import (Canvas, clamp, hexcol, mix, shade, with_alpha, grey, sd_round_box, sd_rect, sd_circle,
                    sd_ring, sd_capsule, sd_polyline, sd_polygon, sd_union, sd_intersect, sd_subtract,
                    sd_offset, regular_polygon)
import cells
import font
import hud

BUTTON = 96
PAUSE = 80
WIDE_W, WIDE_H = 240, 80
ICON = 48
PLATE = hexcol("2C3A5E")
FOCUS = hexcol("FFE07A")
WHITE = (1.0, 1.0, 1.0, 1.0)

# Button states: normal, highlighted (focus and hover), pressed, disabled.
STATES = ("_n", "_h", "_d", "_i")


def _plate(c, shape, state, fill=PLATE):
    if state == "_h":
        c.draw(shape, with_alpha(FOCUS, 0.4), soft=5.0, grow=-5.5)
        c.draw(shape, FOCUS, grow=-3.0)
    c.draw(sd_offset(shape, 0, 1 if state == "_d" else 3), (0, 0, 0, 0.5), soft=3.5)
    c.draw(shape, cells.INK)
    top, bottom = shade(fill, 0.22), shade(fill, -0.18)
    if state == "_d":
        top, bottom = shade(fill, -0.2), shade(fill, -0.05)
    elif state == "_h":
        top, bottom = shade(top, 0.12), shade(bottom, 0.12)
    c.draw(shape, lambda x, y, d: mix(top, bottom, clamp(y / c.h)), grow=2.0)


def _finish(c, state):
    if state == "_i":
        return c.map(lambda p: with_alpha(grey(p, 0.85), p[3] * 0.55))
    return c


def colour_button(letter, state):
    c = Canvas(BUTTON, BUTTON)
    plate = sd_round_box(48, 48, 41, 41, 18)
    _plate(c, plate, state)
    tile = cells.plain_tile(cells.COLOUR[letter], letter)
    if state == "_h":
        tile = tile.map(lambda p: shade(p, 0.1))
    scale, dy = (1.08, 2) if state == "_d" else (1.18, 0)
    c.paste(tile.transformed(BUTTON, BUTTON, scale=scale, dy=dy), 0, 0)
    return _finish(c, state)


def icon_button(state, w=BUTTON, h=BUTTON, icon=None):
    c = Canvas(w, h)
    if w == h:
        shape = sd_circle(w / 2, h / 2, w / 2 - 7)
    else:
        shape = sd_round_box(w / 2, h / 2, w / 2 - 7, h / 2 - 7, h / 2 - 12)
    _plate(c, shape, state, fill=hexcol("3466C8"))
    # A glassy light band across the upper part of the plate.
    band = sd_intersect(sd_offset(shape, 0, 0), lambda x, y: (y - 9) * (y - h * 0.45) / 40.0)
    c.draw(band, (1, 1, 1, 0.12), grow=3.5)
    if icon is not None:
        dy = 2 if state == "_d" else 0
        c.paste(icon, int((w - icon.w) / 2), int((h - icon.h) / 2) + dy)
    return _finish(c, state)


# --- icons -------------------------------------------------------------------------

def _icon(shape, col=WHITE, size=ICON):
    c = Canvas(size, size)
    c.draw(sd_offset(shape, 0, 1.5), (0, 0, 0, 0.4), soft=2.0, grow=-1.5)
    c.draw(shape, cells.INK, grow=-2.0)
    c.draw(shape, lambda x, y, d: mix(col, shade(col, -0.14), clamp(y / size)))
    return c


def icon_shapes():
    s = {}
    s["play"] = sd_polygon([(17, 11), (38, 24), (17, 37)], 2.0)
    teeth = [sd_round_box(24 + 14 * math.cos(a), 24 + 14 * math.sin(a), 3.6, 3.6, 1.0) for a in
             [i * math.pi / 4 for i in range(8)]]
    gear = sd_union(sd_circle(24, 24, 13), *teeth)
    s["setting"] = sd_subtract(gear, sd_circle(24, 24, 5.5))
    s["help"] = None
    cone = sd_polygon([(9, 19), (16, 19), (25, 11), (25, 37), (16, 29), (9, 29)], 1.5)
    waves = sd_union(sd_intersect(sd_ring(24, 24, 8.5, 1.8), lambda x, y: 29.0 - x),
                     sd_intersect(sd_ring(24, 24, 15, 1.8), lambda x, y: 30.5 - x))
    s["aud"] = sd_union(cone, waves)
    cross = sd_union(sd_capsule(30, 18, 40, 30, 2.2), sd_capsule(40, 18, 30, 30, 2.2))
    s["mute"] = sd_union(cone, cross)
    s["diff"] = sd_union(sd_rect(10, 28, 16, 38, 1.5), sd_rect(21, 20, 27, 38, 1.5), sd_rect(32, 11, 38, 38, 1.5))
    house = sd_polygon([(24, 9), (40, 23), (36, 23), (36, 38), (12, 38), (12, 23), (8, 23)], 1.2)
    s["menu"] = sd_subtract(house, sd_rect(21, 28, 27, 39, 1.0))
    power = sd_subtract(sd_ring(24, 26, 12, 2.4), sd_polygon([(24, 26), (14, 6), (34, 6)]))
    s["exit"] = sd_union(power, sd_capsule(24, 9, 24, 24, 2.4))
    s["next"] = sd_union(sd_polygon([(11, 12), (27, 24), (11, 36)], 1.5), sd_polygon([(24, 12), (40, 24), (24, 36)], 1.5))
    s["back"] = sd_union(sd_polygon([(9, 24), (22, 12), (22, 36)], 1.5), sd_rect(20, 20, 39, 28, 1.5))
    s["up"] = sd_polygon([(24, 11), (39, 33), (9, 33)], 2.0)
    s["dwn"] = sd_polygon([(9, 15), (39, 15), (24, 37)], 2.0)
    s["pause"] = sd_union(sd_rect(14, 11, 21, 37, 1.5), sd_rect(27, 11, 34, 37, 1.5))
    return s


def icons():
    out = {}
    for name, shape in icon_shapes().items():
        if name == "help":
            c = Canvas(ICON, ICON)
            font.draw_text(c, "?", 24, 24, font.Style(pitch=5.0, stroke=2.6, outline=2.0, top=WHITE,
                                                      bottom=shade(WHITE, -0.14), edge=cells.INK,
                                                      shadow=(0, 1), shadow_alpha=0.4))
            out[name] = c
        else:
            out[name] = _icon(shape)
    c = Canvas(ICON, ICON)
    hud.moves_icon(c, 24, 24, 13)
    out["restart"] = c
    return out


def pause_button(state):
    c = Canvas(PAUSE, PAUSE)
    shape = sd_circle(40, 40, 33)
    _plate(c, shape, state, fill=hexcol("3466C8"))
    dy = 2 if state == "_d" else 0
    bars = sd_union(sd_rect(29, 26 + dy, 36, 54 + dy, 1.8), sd_rect(44, 26 + dy, 51, 54 + dy, 1.8))
    c.draw(bars, cells.INK, grow=-2.0)
    c.draw(bars, WHITE)
    return _finish(c, state)


# --- panels ------------------------------------------------------------------------

def nine_slice_panel(size, radius, fill, edge, alpha=0.94):
    c = Canvas(size, size)
    hud.panel(c, 3, 3, size - 3, size - 5, radius, fill=fill, edge=edge, alpha=alpha)
    return c


def colour_button_panel():
    c = Canvas(240, 340)
    hud.panel(c, 3, 3, 237, 335, 26, fill=hexcol("141C30"), edge=hexcol("34446A"), alpha=0.9)
    return c


def settings_strip():
    c = Canvas(110, 330)
    hud.panel(c, 3, 3, 107, 325, 30, fill=hexcol("1C2844"), edge=hexcol("4A5B82"), alpha=0.94)
    return c


def title():
    letters = "TINTPOOL"
    order = "vpobgyvp"
    c = Canvas(560, 130)
    pen = 20
    for ch, col in zip(letters, order):
        tint = cells.COLOUR[col]
        st = font.Style(pitch=font.TITLE.pitch, stroke=font.TITLE.stroke, outline=font.TITLE.outline,
                        top=shade(tint, 0.45), bottom=shade(tint, -0.1), edge=font.TITLE.edge,
                        shadow=font.TITLE.shadow, shadow_alpha=font.TITLE.shadow_alpha, gloss=0.3)
        font.draw_glyph(c, ch, pen, 20, st)
        pen += st.advance(ch) + 6
    return c


# --- full-screen pictures ----------------------------------------------------------------

def background():
    """A calm, dark picture that tiles in both directions."""
    n = 256
    c = Canvas(n, n, hexcol("0E1524"))
    # Wrapped distance keeps every motif seamless across the tile's edges.
    def wrap(v):
        v = v % n
        return min(v, n - v)
    pitch = 32
    lattice = lambda x, y: sd_round_box(0, 0, 11, 11, 4)(((x + 16) % pitch) - 16, ((y + 16) % pitch) - 16)
    c.draw(lattice, hexcol("1A2540", 0.55))
    c.draw(lambda x, y: abs(lattice(x, y)) - 0.5, hexcol("22304F", 0.5))
    blobs = [(40, 60, 48, 0.05), (180, 40, 36, 0.04), (120, 170, 60, 0.05), (230, 210, 40, 0.04), (20, 220, 30, 0.03)]
    for bx, by, r, a in blobs:
        c.fill_fn(lambda x, y, bx=bx, by=by, r=r, a=a: (0.35, 0.5, 0.9, a * clamp(1 - math.hypot(wrap(x - bx), wrap(y - by)) / r) ** 2))
    return c


def menu_background():
    """The main menu's own picture, tiling in both directions: a deep field
    with pools of the six colours, each with a ripple, as if poured."""
    n = 256
    c = Canvas(n, n, hexcol("121A33"))

    def wrap(v):
        v = v % n
        return min(v, n - v)

    # A soft diagonal sheen, seamless because it runs a whole period per tile.
    c.fill_fn(lambda x, y: (0.3, 0.25, 0.6, 0.08 * (0.5 + 0.5 * math.cos(2 * math.pi * (x + y) / n))))
    pools = [("v", 48, 52, 34), ("p", 168, 28, 26), ("o", 214, 132, 30), ("b", 112, 124, 40), ("g", 36, 196, 28),
             ("y", 160, 214, 32)]
    for letter, px, py, r in pools:
        col = cells.COLOUR[letter]
        dist = lambda x, y, px=px, py=py: math.hypot(wrap(x - px), wrap(y - py))
        # The pool's glow, its body, and one ripple ring around it.
        c.fill_fn(lambda x, y, dist=dist, r=r, col=col: (col[0], col[1], col[2],
                                                          0.10 * clamp(1 - dist(x, y) / (r * 1.8)) ** 2))
        c.fill_fn(lambda x, y, dist=dist, r=r, col=col: (col[0], col[1], col[2],
                                                          0.16 * clamp((r * 0.55 - dist(x, y)) / 3.0)))
        c.fill_fn(lambda x, y, dist=dist, r=r, col=col: (col[0], col[1], col[2],
                                                          0.12 * clamp(1 - abs(dist(x, y) - r) / 2.0)))
    return c


def popup_background():
    """Dims the screen under a pop-up; stretched over the window as nine slices."""
    n = 48
    c = Canvas(n, n)
    for y in range(n):
        for x in range(n):
            edge = min(x + 0.5, y + 0.5, n - x - 0.5, n - y - 0.5)
            a = 0.5 + 0.12 * clamp(1 - edge / 16.0)
            c.put(x, y, (0.02, 0.035, 0.08, a))
    return c
