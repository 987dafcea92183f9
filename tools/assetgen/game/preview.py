"""A contact sheet built from the written files: a mock game screen and strips
of the animations, fonts and buttons."""

import os

import assetio
import names
import pngio
from canvas import Canvas, hexcol

SCREEN_W, SCREEN_H = 1280, 720
CELL = 60
BOARD_X, BOARD_Y = 340, 60          # top-left of the mock board

def mock_board():
    """Colours, pool membership and specials of the mock board."""
    g = [
        "bbbbgyyovp",
        "bbbpgyovpg",
        "bbgyybovpp",
        "bygggbbvoy",
        "pygvvpobyg",
        "pvvgoppbyy",
        "ovygobgpvo",
        "gyvpbovgpb",
        "yobvgyppog",
        "vgopyvbgyo",
    ]
    pool = [
        "1111000000",
        "1110000000",
        "1100000000",
        "1000011000",
        "0000000000",
        "0000000000",
        "0000000000",
        "0000000000",
        "0000000000",
        "0000000000",
    ]
    holes = {(0, 9), (9, 0), (9, 9), (4, 4), (4, 5), (5, 4), (5, 5)}
    return g, pool, holes


def write(root, out_path):
    sheets = {b: assetio.Sheet(root, b) for b in names.LOADED_SHEETS + [names.UI_SHEET]}
    frame_sheet = {}
    for s in sheets.values():
        for n in s.frames:
            frame_sheet[n] = s

    def frame(name):
        return frame_sheet[name].canvas(name)

    fonts = {f: assetio.Font(os.path.join(root, "Localization", f + ".fnt")) for f in ("99tsteps", "99tscore", "99tbonus")}

    total_h = SCREEN_H + 820
    img = Canvas(1280, total_h, hexcol("05080F"))
    with open(os.path.join(root, "Background/99qgwbg03.png"), "rb") as f:
        w, h, rows = pngio.decode(f.read())
    bg = Canvas.from_rows(w, h, rows)
    for ty in range(0, SCREEN_H, h):
        for tx in range(0, SCREEN_W, w):
            img.paste(bg, tx, ty)
    # Clip the last row of tiles to the screen.
    for y in range(SCREEN_H, min(total_h, SCREEN_H + h)):
        for x in range(SCREEN_W):
            img.put(x, y, hexcol("05080F"))

    def put(name, cx, cy, canvas=None):
        c = canvas or frame(name)
        img.paste(c, int(cx - c.w / 2), int(cy - c.h / 2))

    # Board backing: the nine-slice panel stretched by hand.
    panel = frame("99tboardbg")
    nine_slice(img, panel, BOARD_X - 14, BOARD_Y - 14, 10 * CELL + 28, 10 * CELL + 28)

    colours, pool, holes = mock_board()
    locks = {(6, 2), (7, 6), (8, 3)}
    key = (5, 8)
    shuffle = (7, 1)
    for r in range(10):
        for c in range(10):
            if (r, c) in holes:
                continue
            cx, cy = BOARD_X + c * CELL + CELL // 2, BOARD_Y + r * CELL + CELL // 2
            letter = colours[r][c]
            if pool[r][c] == "1":
                sides = ""
                for ch, (dr, dc) in zip("udlr", ((-1, 0), (1, 0), (0, -1), (0, 1))):
                    rr, cc = r + dr, c + dc
                    if 0 <= rr < 10 and 0 <= cc < 10 and pool[rr][cc] == "1" and (rr, cc) not in holes:
                        sides += ch
                # The pool has the colour of the last move.
                name = "99t%s%s00" % ("b", sides) if sides else "99tbna01"
                put(name, cx, cy)
            elif (r, c) in locks:
                put("99tdna01", cx, cy)
                put("99tlock", cx, cy)
            else:
                put("99t%sna01" % letter, cx, cy)
                if (r, c) == key:
                    put("99tkey", cx, cy)
                if (r, c) == shuffle:
                    put("99tshuf", cx, cy)
    # A glint running over part of the pool, as after a move.
    for (r, c) in ((0, 1), (1, 1)):
        put("99tbeff01", BOARD_X + c * CELL + 30, BOARD_Y + r * CELL + 30)
    for (r, c) in ((0, 3), (2, 0)):
        put("99tbeff02", BOARD_X + c * CELL + 30, BOARD_Y + r * CELL + 30)

    # Left column: target display, level sign, moves and score.
    hud = frame("99thudg05")
    img.paste(hud, 50, 60)
    put("99qlevel03_00", 160, 230)
    put("moves", 78, 320)
    fonts["99tsteps"].draw(img, "4/10", 112, 320, anchor=(0.0, 0.5))
    fonts["99tscore"].draw(img, "12400", 160, 400)

    # Right column: colour buttons on their panel, the pause button.
    put("99tcellbg00_02", 1110, 400)
    for i, letter in enumerate(names.LETTERS):
        state = "_h" if letter == "g" else "_n"
        put("99tbtn%s%s" % (letter, state), 1060 + (i % 2) * 100, 290 + (i // 2) * 110)
    put("99tbtnpause_n", 1210, 60)

    # Bonus sequence over the board, as at the end of a won level.
    put("99tbonus00_06", 640, 690 - 10)

    # Strips below the screen.
    y = SCREEN_H + 20
    label_font = fonts["99tsteps"]
    x = 20
    for k in range(6):
        base = frame("99tgudlr00")
        base.paste(frame("99tgeff%02d" % k), 0, 0)
        img.paste(base, x, y)
        x += 64
    x += 16
    for name in ["99tgna01", "99tgshuf00", "99tgshuf01", "99tgshuf02"]:
        img.paste(frame(name), x, y)
        x += 64
    x += 16
    for k in range(7):
        tile = frame("99tona01") if k >= 2 else frame("99tdna01")
        tile.paste(frame("99tlcblst%02d" % k), 0, 0)
        img.paste(tile, x, y)
        x += 64
    y += 76
    x = 20
    for k in range(6):
        img.paste(frame("99tstart%02d" % k), x, y)
        x += 64
    x += 16
    for k in range(8):
        img.paste(frame("99tdshk%02d" % k), x, y)
        x += 64
    y += 76
    x = 20
    for sides in [""] + names.SIDES:
        img.paste(frame("99tp%s00" % sides if sides else "99tpna01"), x, y)
        x += 64
    y += 76
    x = 20
    for k in (1, 2, 4, 5):
        f = frame("99thudo%02d" % k)
        img.paste(f, x, y)
        x += f.w + 12
    img.paste(frame("99thud06_00.png"), x, y)
    y += 120
    x = 20
    for name in ("99tscrx2_02", "99tscrx2_05", "99tscrx2_07", "99tscrx5_02", "99tscrx5_05"):
        f = frame(name)
        img.paste(f, x, y)
        x += f.w + 8
    y += 170
    x = 20
    for letter in "vo":
        for st in names.BUTTON_STATES:
            img.paste(frame("99tbtn%s%s" % (letter, st)), x, y)
            x += 98
    for st in names.BUTTON_STATES:
        img.paste(frame("99tbtnpause%s" % st), x, y + 8)
        x += 82
    y += 106
    img.paste(frame("99qmoves00"), 20, y)
    fonts["99tbonus"].draw(img, "3x100", 300, y + 40, anchor=(0.0, 0.5))
    fonts["99tscore"].draw(img, "-0123456789", 560, y + 40, anchor=(0.0, 0.5))
    label_font.draw(img, "0123456789/", 1260, y + 40, anchor=(1.0, 0.5))
    y += 96
    for i, n in enumerate(names.ICON_NAMES):
        plate = frame("99tbtnround_n")
        icon = frame("99tic" + n)
        plate.paste(icon, (plate.w - icon.w) // 2, (plate.h - icon.h) // 2)
        small = plate.transformed(64, 64, scale=0.66)
        img.paste(small, 20 + i * 68, y)
    label_font.draw(img, "TINTPOOL", 1260, y + 32, anchor=(1.0, 0.5))

    with open(out_path, "wb") as f:
        f.write(pngio.encode_rgba(img.w, img.h, img.to_rows()))


def nine_slice(img, src, x, y, w, h):
    """Stretches src over w x h keeping its corners (a third of it each)."""
    cw, ch = src.w // 3, src.h // 3
    xs = [(0, cw, 0, cw), (cw, src.w - cw, cw, w - cw), (src.w - cw, src.w, w - cw, w)]
    ys = [(0, ch, 0, ch), (ch, src.h - ch, ch, h - ch), (src.h - ch, src.h, h - ch, h)]
    for sy0, sy1, dy0, dy1 in ys:
        for sx0, sx1, dx0, dx1 in xs:
            for dy in range(dy0, dy1):
                syy = sy0 + (dy - dy0) * (sy1 - sy0) // max(1, dy1 - dy0)
                for dx in range(dx0, dx1):
                    sxx = sx0 + (dx - dx0) * (sx1 - sx0) // max(1, dx1 - dx0)
                    p = src.get(sxx, syy)
                    if p[3] > 0:
                        img.blend(x + dx, y + dy, p[0], p[1], p[2], p[3])
