"""The picture, animation, font and sound names the game looks up.

Both the generator and check.py work from these lists; check.py verifies the
committed files against them.
"""

LETTERS = "vpobgy"            # colour numbers 1..6
# Sides of a region cell that join other region cells, in the order the game
# spells them (up, down, left, right).
SIDES = ["udlr", "udl", "udr", "ulr", "dlr", "ud", "ul", "ur", "dl", "dr", "lr", "u", "d", "l", "r"]

# Level numbers that have a level sign: ten per level sheet.
LEVEL_SHEETS = 6
LEVELS_PER_SHEET = 10
MAX_LEVEL = LEVEL_SHEETS * LEVELS_PER_SHEET

# Sheets the loading screen puts into the frame cache, by base name.
LOADED_SHEETS = (["Sprites/99tobg00", "Sprites/99tpvy00", "Sprites/99thudna06", "Sprites/99tbonus00", "Sprites/99teff"]
                 + ["Sprites/99qlevel%d" % k for k in range(1, LEVEL_SHEETS + 1)])
# Sheet for buttons, icons and panels, named by the layouts.
UI_SHEET = "Sprites/99tui00"

BUTTON_STATES = ("_n", "_h", "_d", "_i")
COLOUR_BUTTONS = ["99tbtn%s" % l for l in LETTERS]
ICON_NAMES = ["play", "setting", "help", "aud", "mute", "diff", "restart", "menu", "exit", "next", "back", "up",
              "dwn", "pause"]


def level_sign(number):
    return "99qlevel%02d_00" % number


def board_frames():
    names = []
    for l in LETTERS:
        names += ["99t%sna01" % l, "99t%seff00" % l] + ["99t%s%s00" % (l, s) for s in SIDES]
    names += ["99tdna00", "99tdna01", "99tlock", "99tkey", "99tshuf", "99qmoves00", "99thud06_00.png", "99level01_00"]
    names += [level_sign(n) for n in range(1, MAX_LEVEL + 1)]
    return names


def ui_frames():
    names = []
    for b in COLOUR_BUTTONS + ["99tbtnpause", "99tbtnround", "99tbtnwide"]:
        names += [b + s for s in BUTTON_STATES]
    names += ["99tic" + n for n in ICON_NAMES]
    names += ["99tcellbg00_02", "99tbstrip", "99tboardbg", "99tpanel", "99ttitle", "trgtclr", "moves"]
    return names


# Animation name -> its description file. The game finds most of them in
# the animation cache by name, so each file's "AnimationName" must be the
# file's base name.
ANIMATIONS = {}
for _l in LETTERS:
    ANIMATIONS["99thud" + _l] = "Sprites/Animation/99thud%s.anim" % _l
    ANIMATIONS["99t%seff" % _l] = "Sprites/Animation/99t%seff.anim" % _l
    ANIMATIONS["99t%sshuf" % _l] = "Sprites/Animation/99t%sshuf.anim" % _l
for _n in ["99tdshuf", "99tdshuf01", "99tdshuf02", "99tdshuf03", "99tstart", "99tlcblst", "99tscrx2", "99tscrx5",
           "99tbonus00"]:
    ANIMATIONS[_n] = "Sprites/Animation/%s.anim" % _n

# Animations whose last frame stays on screen over the board: it must be
# fully transparent, or the region would stay covered.
CLEAR_LAST_FRAME = ["99t%seff" % l for l in LETTERS]

# Bitmap fonts and the characters the game's labels show with them.
FONTS = {
    "Localization/99tsteps.fnt": "0123456789/",
    "Localization/99tscore.fnt": "0123456789-",
    "Localization/99tbonus.fnt": "0123456789x-",
}

PICTURES = ["Background/99qgwbg03.png", "Sprites/99tpopbg.png", "99thud06_00.png"]

SOUNDS = ["Audio/SFX/tpdropfall.mp3", "Audio/SFX/tpbrdsetup.mp3", "Audio/SFX/tpselect.mp3", "Audio/SFX/tpcaptr.mp3",
          "Audio/SFX/tp2x.mp3", "Audio/SFX/tp5x.mp3", "Audio/SFX/tpkey.mp3", "Audio/SFX/tpunlock.mp3",
          "Audio/SFX/tpshfl.mp3", "Audio/SFX/tpwin.mp3", "Audio/Music/tpstbg.mp3"]
