#!/usr/bin/env python3
"""Generates the game's pictures, sprite sheets, animations, fonts and sounds.

    python3 tools/assetgen/game/gen.py [ASSETS_DIR]

ASSETS_DIR defaults to the repository's assets/ folder. The output is the
same, byte for byte, on every run and whatever the number of processes. Also
rewrites MANIFEST.md and preview.png beside this script. Needs only Python's
standard library and the lame encoder (scripts/install-deps); takes about
25 s on eight processes. Commit what it writes; tests/unit/assets checks it.
"""

import argparse
import multiprocessing
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import cells  # noqa: E402
import fnt  # noqa: E402
import font  # noqa: E402
import hud  # noqa: E402
import names  # noqa: E402
import pngio  # noqa: E402
import preview  # noqa: E402
import sheets  # noqa: E402
import sounds  # noqa: E402
import ui  # noqa: E402


class Registry:
    def __init__(self):
        self.sheets = {}      # sheet base name -> {frame: canvas}
        self.roles = {}       # frame -> role
        self.sheet_of = {}

    def add(self, sheet, name, canvas, role):
        if name in self.sheet_of:
            raise ValueError("frame %s made twice" % name)
        self.sheets.setdefault(sheet, {})[name] = canvas
        self.roles[name] = role
        self.sheet_of[name] = sheet


def colour_sheet(letter):
    return "Sprites/99tobg00" if letter in "obg" else "Sprites/99tpvy00"


def level_sheet(number):
    return "Sprites/99qlevel%d" % ((number - 1) // names.LEVELS_PER_SHEET + 1)


# Each job makes some frames: a list of (sheet, frame name, canvas, role).
# Jobs are independent, so they run in parallel; results are gathered in
# job order, which keeps the output the same whatever the process count.

def job_colour_tiles(letter, cname, col):
    sheet = colour_sheet(letter)
    plain = cells.plain_tile(col, letter)
    out = [(sheet, "99t%sna01" % letter, plain, "%s cell outside the pool (raised tile with its shape mark)" % cname)]
    for k, f in enumerate(cells.shake_frames(plain)):
        out.append((sheet, "99t%sshuf%02d" % (letter, k), f,
                    "%s cell shaking (shuffle, or just unlocked), pose %d" % (cname, k)))
    return out


def job_region_tiles(letter, cname, col):
    return [(colour_sheet(letter), "99t%s%s00" % (letter, sides), cells.region_tile(col, sides, letter),
             "%s pool cell joined to its neighbours on the sides %s" % (cname, "/".join(sides))) for sides in names.SIDES]


def job_effects(letter, cname, col):
    out = []
    for k, f in enumerate(cells.effect_frames(col)):
        note = " (empty end frame)" if k == 5 else " (also the effect sprite's first picture)" if k == 0 else ""
        out.append(("Sprites/99teff", "99t%seff%02d" % (letter, k), f,
                    "%s glint over pool cells after a move, frame %d%s" % (cname, k, note)))
    return out


def job_board_cells():
    eff = "Sprites/99teff"
    hidden = cells.hidden_tile()
    out = [(eff, "99tdna00", hidden, "cell dealt but not yet revealed"),
           (eff, "99tdna01", cells.stone_tile(), "locked cell, and every leftover cell of a lost board"),
           (eff, "99tlock", cells.lock_mark(), "lock drawn over a locked cell"),
           (eff, "99tkey", cells.key_mark(), "key drawn over the key cell"),
           (eff, "99tshuf", cells.shuffle_mark(), "shuffle mark drawn over the shuffle cell")]
    for k, f in enumerate(cells.board_shake_frames(hidden)):
        out.append((eff, "99tdshk%02d" % k, f, "hidden cell rattling while the board is dealt, pose %d" % k))
    return out


def job_start():
    return [("Sprites/99teff", "99tstart%02d" % k, f, "start cell greeting when it is revealed, frame %d" % k)
            for k, f in enumerate(cells.start_frames())]


def job_lock_blast():
    return [("Sprites/99teff", "99tlcblst%02d" % k, f, "lock bursting open, frame %d" % k)
            for k, f in enumerate(cells.lock_blast_frames())]


def job_hud(letter, cname):
    return [("Sprites/99thudna06", "99thud%s%02d" % (letter, k), f,
             "target display: %s target colour dropping in, frame %d%s" % (cname, k, " (stays shown)" if k == 5 else ""))
            for k, f in enumerate(hud.hud_frames(letter))]


def job_hud_signs():
    return [("Sprites/99thudna06", "99thud06_00.png", hud.hud_target_gone(),
             "target display after a level lost with moves left"),
            ("Sprites/99thudna06", "99qmoves00", hud.out_of_moves_sign(), "out-of-moves sign")]


def job_bonus():
    return [("Sprites/99tbonus00", "99tbonus00_%02d" % k, f, "target bonus badge (+1000) popping in, frame %d" % k)
            for k, f in enumerate(hud.bonus_frames())]


def job_multiplier(text, anim):
    style, rays = (font.MULT2, cells.COLOUR["b"]) if text == "x2" else (font.MULT5, cells.COLOUR["o"])
    return [("Sprites/99tbonus00", "%s_%02d" % (anim, k), f, "%s score multiplier burst, frame %d" % (text, k))
            for k, f in enumerate(hud.multiplier_frames(text, style, rays))]


def job_level_signs(first, last):
    out = [(level_sheet(n), names.level_sign(n), hud.level_sign(n), "level sign for level %d" % n)
           for n in range(first, last + 1)]
    if first == 1:
        out.append((level_sheet(1), "99level01_00", hud.level_sign(1, tint=cells.shade(cells.SLATE, -0.3)),
                    "level sign when the game runs without puzzle files"))
    return out


def job_colour_buttons(letter, cname):
    return [(names.UI_SHEET, "99tbtn%s%s" % (letter, st), ui.colour_button(letter, st),
             "%s colour button, %s" % (cname, STATE_ROLE[st])) for st in names.BUTTON_STATES]


def job_plain_buttons(st):
    sheet = names.UI_SHEET
    return [(sheet, "99tbtnpause" + st, ui.pause_button(st), "pause button, %s" % STATE_ROLE[st]),
            (sheet, "99tbtnround" + st, ui.icon_button(st), "round button plate for an icon, %s" % STATE_ROLE[st]),
            (sheet, "99tbtnwide" + st, ui.icon_button(st, ui.WIDE_W, ui.WIDE_H),
             "wide button plate for a text, %s" % STATE_ROLE[st])]


def job_ui_misc():
    sheet = names.UI_SHEET
    icons = ui.icons()
    out = [(sheet, "99tic" + n, icons[n], "button icon: %s" % ICON_ROLE[n]) for n in names.ICON_NAMES]
    out += [(sheet, "99tcellbg00_02", ui.colour_button_panel(), "panel behind the six colour buttons (handset play)"),
            (sheet, "99tbstrip", ui.settings_strip(), "main menu settings strip behind help, sound and difficulty"),
            (sheet, "99tboardbg", ui.nine_slice_panel(96, 26, cells.hexcol("111A2C"), cells.hexcol("2E3C5C"), 0.92),
             "board backing panel, for nine-slice stretching (corners 32 px)"),
            (sheet, "99tpanel", ui.nine_slice_panel(96, 26, cells.hexcol("1C2844"), cells.hexcol("5A6C96"), 0.62),
             "pop-up panel, for nine-slice stretching (corners 32 px)"),
            (sheet, "99tplate", ui.nine_slice_panel(96, 26, cells.hexcol("ECE6D6"), cells.hexcol("B4A888")),
             "light plate behind a text of the catalogues (drawn dark), for nine-slice stretching (corners 32 px)"),
            (sheet, "99ttitle", ui.title(), "game title for the main menu"),
            (sheet, "trgtclr", hud.target_caption(), "target colour caption icon beside the target display"),
            (sheet, "moves", hud.moves_caption(), "moves caption icon beside the moves counter")]
    return out


def frame_jobs():
    jobs = []
    for letter, cname, col in cells.COLOURS:
        jobs += [(job_colour_tiles, (letter, cname, col)), (job_region_tiles, (letter, cname, col)),
                 (job_effects, (letter, cname, col)), (job_hud, (letter, cname)),
                 (job_colour_buttons, (letter, cname))]
    jobs += [(job_board_cells, ()), (job_start, ()), (job_lock_blast, ()), (job_hud_signs, ()), (job_bonus, ()),
             (job_multiplier, ("x2", "99tscrx2")), (job_multiplier, ("x5", "99tscrx5")), (job_ui_misc, ())]
    jobs += [(job_plain_buttons, (st,)) for st in names.BUTTON_STATES]
    step = 5
    jobs += [(job_level_signs, (n, min(n + step - 1, names.MAX_LEVEL))) for n in range(1, names.MAX_LEVEL + 1, step)]
    return jobs


def run_job(job):
    fn, args = job
    return fn(*args)


def build_frames(pool):
    r = Registry()
    for made in pool.map(run_job, frame_jobs(), chunksize=1):
        for sheet, name, canvas, role in made:
            r.add(sheet, name, canvas, role)
    return r


STATE_ROLE = {"_n": "normal", "_h": "highlighted (hover and handset focus)", "_d": "pressed", "_i": "disabled"}
ICON_ROLE = {"play": "play / continue", "setting": "settings", "help": "help", "aud": "sound on", "mute": "sound off",
             "diff": "difficulty", "restart": "restart level", "menu": "main menu", "exit": "exit", "next": "next level",
             "back": "back", "up": "scroll up", "dwn": "scroll down", "pause": "pause"}


def anim_specs():
    """(name, sheets, [(frame, delay units)], loops, restore, role)"""
    eff, hudsheet, bonus = "Sprites/99teff.plist", "Sprites/99thudna06.plist", "Sprites/99tbonus00.plist"
    specs = []
    for letter, cname, _ in cells.COLOURS:
        specs.append(("99thud" + letter, [hudsheet], [("99thud%s%02d" % (letter, k), 2 if k == 0 else 1) for k in range(6)],
                      1, False, "target display at the start of a level when the target is %s (0.7 s)" % cname))
        specs.append(("99t%seff" % letter, [eff], [("99t%seff%02d" % (letter, k), 0.8) for k in range(6)], 1, False,
                      "%s glint over each pool cell after a move (0.48 s, ends empty)" % cname))
        shuf = [("99t%sshuf%02d" % (letter, k), 0.5) for k in range(3)] + [("99t%sna01" % letter, 0.5)]
        specs.append(("99t%sshuf" % letter, [colour_sheet(letter) + ".plist"], shuf, 8, False,
                      "%s cell shaking during a shuffle or after unlocking (1.6 s, ends upright)" % cname))
    poses = {"99tdshuf": [0, None, 1, None], "99tdshuf01": [2, None, 3, None], "99tdshuf02": [4, None, 5, None],
             "99tdshuf03": [6, 7, 6, None]}
    for n, seq in poses.items():
        frames = [("99tdna00" if k is None else "99tdshk%02d" % k, 0.5) for k in seq]
        specs.append((n, [eff], frames, 20, False, "hidden cell rattling while the board is dealt (4 s at most; "
                      "each cell stops when revealed)"))
    specs.append(("99tstart", [eff], [("99tstart%02d" % k, 1) for k in range(6)], 2, True,
                  "start cell greeting, twice, then back to its colour (1.2 s)"))
    specs.append(("99tlcblst", [eff], [("99tlcblst%02d" % k, 0.8) for k in range(7)], 1, False,
                  "lock bursting open (0.56 s)"))
    delays = [1, 1, 1, 1, 1, 2, 2, 1]
    specs.append(("99tscrx2", [bonus], [("99tscrx2_%02d" % k, d) for k, d in enumerate(delays)], 1, False,
                  "double score burst in the middle of the screen (1 s)"))
    specs.append(("99tscrx5", [bonus], [("99tscrx5_%02d" % k, d) for k, d in enumerate(delays)], 1, False,
                  "five-times score burst in the middle of the screen (1 s)"))
    specs.append(("99tbonus00", [bonus], [("99tbonus00_%02d" % k, 1) for k in range(7)], 1, False,
                  "target bonus badge popping in; its last frame stays until the pop-up (0.7 s)"))
    return specs


def write_manifest(reg, sheet_info, anims, fonts):
    lines = ["# Game art and sound", "",
             "Made by `python3 tools/assetgen/game/gen.py`; every file below is generated, do not edit by hand.",
             "Pictures are sized for a 1280 x 720 design: a board cell is 60 x 60 (set the board placeholder's",
             "cell size to match), the target display 220 x 100.", "",
             "## Sprite sheets", "",
             "Each sheet is `<name>.plist` (frame rectangles) with `<name>.png` beside it.", ""]
    for sheet in sorted(sheet_info):
        w, h, rects = sheet_info[sheet]
        lines.append("### `%s.plist` (%d x %d)" % (sheet, w, h))
        lines.append("")
        lines.append("| Frame | Size | Role |")
        lines.append("|---|---|---|")
        for name in sorted(rects):
            lines.append("| `%s` | %d x %d | %s |" % (name, rects[name][2], rects[name][3], reg.roles[name]))
        lines.append("")
    lines += ["## Animations", "", "Delays are in units of 0.1 s.", "",
              "| File | Frames | Loops | Back to the first picture | Role |", "|---|---|---|---|---|"]
    for name, _, frames, loops, restore, role in anims:
        lines.append("| `Sprites/Animation/%s.anim` | %d | %d | %s | %s |" % (name, len(frames), loops,
                                                                               "yes" if restore else "no", role))
    lines += ["", "## Pictures loaded by file", "",
              "| File | Role |", "|---|---|",
              "| `Background/99qgwbg03.png` | game screen background, 256 x 256, tiles in both directions |",
              "| `Background/99tmmbg00.png` | main menu background, 256 x 256, tiles in both directions |",
              "| `Sprites/99tpopbg.png` | dimming layer under pop-ups, stretched over the window as nine slices |",
              "| `99thud06_00.png` | the lost-with-moves-left target display as a loose picture (same as the frame) |",
              "", "## Bitmap fonts", "",
              "AngelCode text format; each `.fnt` has its page picture beside it. All hold the digits, `/ x + - : . , ! ? %`,",
              "the capitals (lower-case letters map to them) and the space.", "",
              "| File | Role |", "|---|---|"]
    for path, role in fonts:
        lines.append("| `%s` (+ `.png`) | %s |" % (path, role))
    lines += ["", "## Sounds", "",
              "MPEG audio (22050 Hz mono, 64 kbit/s) under the names the game plays.", "",
              "| File | Played when |", "|---|---|"]
    for rel, _, role in sounds.EFFECTS:
        lines.append("| `%s` | %s |" % (rel, role))
    lines += ["", "## Buttons", "",
              "A layout button names its normal frame (ending in `_n`); the loader finds the `_h`, `_d` and `_i`",
              "frames from it. Colour buttons: `99tbtnv_n` violet, `99tbtnp_n` pink, `99tbtno_n` orange,",
              "`99tbtnb_n` blue, `99tbtng_n` green, `99tbtny_n` yellow; `99tbtnpause_n` pause. Menu and pop-up buttons",
              "use `99tbtnround_n` or `99tbtnwide_n` with a `99tic...` icon as their button sprite.", ""]
    with open(os.path.join(HERE, "MANIFEST.md"), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines))


FONT_STYLES = [("99tsteps", font.STEPS, "moves counter (moves made / move limit)"),
               ("99tscore", font.SCORE, "score"),
               ("99tbonus", font.BONUS, "bonus total and step bonus (e.g. 3x100)")]


def write_png(path, canvas):
    with open(path, "wb") as f:
        f.write(pngio.encode_rgba(canvas.w, canvas.h, canvas.to_rows()))


def write_picture(path, make):
    write_png(path, make())


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("assets", nargs="?", default=os.path.join(HERE, "..", "..", "..", "assets"),
                        metavar="ASSETS_DIR", help="the asset folder to write into (default: the repository's)")
    root = os.path.abspath(parser.parse_args().assets)
    for sub in ("Sprites/Animation", "Background", "Localization", "Audio/SFX", "Audio/Music"):
        os.makedirs(os.path.join(root, sub), exist_ok=True)
    lame = sounds.encoder()

    with multiprocessing.Pool(min(8, os.cpu_count() or 1)) as pool:
        # The long single jobs go first so that they overlap the frames.
        pending = [pool.apply_async(sounds.write_one, (lame, root, i)) for i in range(len(sounds.EFFECTS))]
        fonts = []
        for face, style, role in FONT_STYLES:
            pending.append(pool.apply_async(fnt.write, (os.path.join(root, "Localization"), face, style)))
            fonts.append(("Localization/%s.fnt" % face, role))
        for rel, make in (("Background/99qgwbg03.png", ui.background), ("Background/99tmmbg00.png", ui.menu_background),
                          ("Sprites/99tpopbg.png", ui.popup_background)):
            pending.append(pool.apply_async(write_picture, (os.path.join(root, rel), make)))

        reg = build_frames(pool)
        written = {sheet: pool.apply_async(sheets.write_sheet, (os.path.join(root, sheet), frames))
                   for sheet, frames in sorted(reg.sheets.items())}
        write_png(os.path.join(root, "99thud06_00.png"), reg.sheets["Sprites/99thudna06"]["99thud06_00.png"])
        anims = anim_specs()
        for name, plists, frames, loops, restore, _ in anims:
            with open(os.path.join(root, "Sprites/Animation/%s.anim" % name), "w", encoding="utf-8",
                      newline="\n") as f:
                f.write(sheets.anim_text(name, plists, frames, loops, restore))

        sheet_info = {}
        for sheet, result in written.items():
            sheet_info[sheet] = result.get()
            print("sheet %s: %d frames, %d x %d" % (sheet, len(reg.sheets[sheet]), sheet_info[sheet][0],
                                                    sheet_info[sheet][1]))
        for result in pending:
            result.get()

    write_manifest(reg, sheet_info, anims, fonts)
    preview.write(root, os.path.join(HERE, "preview.png"))
    print("done: %s" % root)


if __name__ == "__main__":
    main()
