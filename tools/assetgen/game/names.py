"""Names and counts the generator and the preview share."""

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
ICON_NAMES = ["play", "setting", "help", "aud", "mute", "diff", "restart", "menu", "exit", "next", "back", "up",
              "dwn", "pause"]


def level_sign(number):
    return "99qlevel%02d_00" % number
