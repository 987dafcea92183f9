#!/usr/bin/env python3
"""Writes the menu, pop-up and start-up layouts with their tab files, the
text catalogues and the help pages.

    python3 tools/assetgen/game/layouts.py [ASSETS_DIR]

ASSETS_DIR defaults to the repository's assets/ folder. Layouts go to
Resource1280x720/Layouts/ (a 1280 x 720 design), catalogues to Localization/,
and the help pages to Resource1280x720/Localization/Text/, where the help
pop-up's address looks for them (tools/layoutscale copies them on); the
desktop runner's lobby comes from lobby.py. The game screen's layout is written
by hand and left alone.
The helpers below also build the test fixtures (tests/fixtures/screens).
"""

import os
import plistlib
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
UI_SHEET = "Sprites/99tui00.plist"


# Layout entries: each a dictionary as the layout loader reads it.

def button(selector, plate, x, y, icon=None):
    entry = {"type": "CCControlButton", "name": plate, "selector": selector, "x": x, "y": y}
    if icon:
        entry["btnSpriteName"] = icon
    return entry


def sprite(name, x, y, width=None, height=None):
    entry = {"type": "CCSprite", "name": name, "x": x, "y": y}
    if width is not None:
        entry.update({"CCScale9": 1, "width": width, "height": height})
    return entry


def text(text_id, x, y, width, height):
    return {"type": "CCText", "name": text_id, "x": x, "y": y, "width": width, "height": height}


def caption(text_id, x, y, width, height):
    """A catalogue text on the light plate its dark letters need."""
    return [sprite("99tplate", x, y, width + 40, height + 16), text(text_id, x, y, width, height)]


def placeholder(name, x, y, width, height):
    return {"type": "CCNode", "name": name, "x": x, "y": y, "width": width, "height": height}


def layout(sheets, nodes):
    """A layout file's bytes: the sheets it needs and its nodes, numbered in order."""
    root = {
        "PlistFiles": {str(i + 1): sheet for i, sheet in enumerate(sheets)},
        "CCNodes": {str(i + 1): node for i, node in enumerate(nodes)},
    }
    return plistlib.dumps(root, sort_keys=False)


def tabs(order, default):
    """A tab file's bytes. order: selector -> (own, up, down, left, right)."""
    root = {
        "ButtonTabs": {name: {"TabIndex": ",".join(str(n) for n in numbers)} for name, numbers in order.items()},
        "DefaultHover": default,
    }
    return plistlib.dumps(root, sort_keys=False)


def catalogues(texts, font, size, formats=None, strings=None):
    """data.xml, formating.xml and string.xml for {text id: text} in the style
    "FmtMenu"; formats adds TrueType styles {name: size}, strings entries of
    their own {text id: catalogue entry}, such as texts without data, which
    screens fill."""
    data = {tid: {"type": "text", "resource": value.replace("%", "%%")} for tid, value in texts.items()}
    formatting = {"FmtMenu": {"type": "ttf", "font": font, "size": str(size)}}
    formatting.update({name: {"type": "ttf", "font": font, "size": str(points)}
                       for name, points in (formats or {}).items()})
    entries = {tid: {"data-id": tid, "formating-id": "FmtMenu"} for tid in texts}
    entries.update(strings or {})
    return tuple(plistlib.dumps(d, sort_keys=False) for d in (data, formatting, entries))


def write(path, content):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    mode = "wb" if isinstance(content, bytes) else "w"
    with open(path, mode) as out:
        out.write(content)


# The game's screens on a 1280 x 720 design.

WIDE = "99tbtnwide_n"
ROUND = "99tbtnround_n"


def menu_layouts():
    panel = sprite("99tpanel", 640, 360, 720, 560)
    files = {}
    files["mainmenu"] = ([UI_SHEET], [
        sprite("99ttitle", 640, 520),
        button("btnplay", WIDE, 640, 300, "99ticplay"),
        *caption("StrPlay", 640, 220, 200, 40),
        # The strip hangs below the settings button; its buttons fly out of it.
        sprite("99tbstrip", 1180, 410),
        button("btnhelp", ROUND, 1180, 520, "99tichelp"),
        button("btnsound", ROUND, 1180, 410, "99ticaud"),
        button("btndiffculty", ROUND, 1180, 300, "99ticdiff"),
        button("btnsetting", ROUND, 1180, 640, "99ticsetting"),
        placeholder("adview_node", 640, 40, 640, 80),
    ], {"btnplay": (1, 0, 0, 0, 2), "btnsetting": (2, 0, 3, 1, 0), "btnhelp": (3, 2, 4, 1, 0),
        "btnsound": (4, 3, 5, 1, 0), "btndiffculty": (5, 4, 0, 1, 0)}, "btnplay")
    files["pausemenu"] = ([UI_SHEET], [
        panel,
        *caption("StrPaused", 640, 570, 400, 56),
        button("btncontinue", WIDE, 480, 460, "99ticplay"),
        button("btnrestart", WIDE, 480, 350, "99ticrestart"),
        button("btnmainmenu", WIDE, 480, 240, "99ticmenu"),
        button("btnhelp", ROUND, 820, 460, "99tichelp"),
        button("btnsound", ROUND, 820, 350, "99ticaud"),
        button("btnexit", ROUND, 820, 240, "99ticexit"),
    ], {"btncontinue": (1, 0, 2, 0, 4), "btnrestart": (2, 1, 3, 0, 5), "btnmainmenu": (3, 2, 0, 0, 6),
        "btnhelp": (4, 0, 5, 1, 0), "btnsound": (5, 4, 6, 2, 0), "btnexit": (6, 5, 0, 3, 0)}, "btncontinue")
    files["help"] = ([UI_SHEET], [
        sprite("99tpanel", 640, 360, 1180, 680),
        *caption("StrHelp", 640, 660, 400, 44),
        placeholder("help_view_node", 600, 350, 980, 520),
        button("btnup", ROUND, 1170, 480, "99ticup"),
        button("btndwn", ROUND, 1170, 220, "99ticdwn"),
        button("btnback", ROUND, 110, 650, "99ticback"),
        placeholder("version_node", 1100, 60, 200, 30),
    ], {"btnback": (1, 0, 2, 0, 2), "btnup": (2, 1, 3, 1, 0), "btndwn": (3, 2, 0, 1, 0)}, "btnback")
    files["levelcomplete"] = ([UI_SHEET], [
        panel,
        *caption("StrLevelComplete", 640, 560, 480, 60),
        button("btnnextlevel", WIDE, 640, 430, "99ticnext"),
        button("btnrestart", WIDE, 640, 320, "99ticrestart"),
        button("btnmainmenu", WIDE, 640, 210, "99ticmenu"),
    ], {"btnnextlevel": (1, 0, 2, 0, 0), "btnrestart": (2, 1, 3, 0, 0), "btnmainmenu": (3, 2, 0, 0, 0)},
        "btnnextlevel")
    files["gameover"] = ([UI_SHEET], [
        panel,
        *caption("StrGameOver", 640, 570, 400, 56),
        # The message the pop-up adds, on its plate.
        sprite("99tplate", 640, 455, 640, 90),
        placeholder("msg_node", 640, 455, 600, 70),
        button("btnrestart", WIDE, 640, 320, "99ticrestart"),
        button("btnmainmenu", WIDE, 640, 210, "99ticmenu"),
    ], {"btnrestart": (1, 0, 2, 0, 0), "btnmainmenu": (2, 1, 0, 0, 0)}, "btnrestart")
    files["loading"] = ([UI_SHEET], [
        sprite("99ttitle", 640, 400),
        *caption("StrLoading", 640, 220, 360, 50),
    ], None, None)
    return files


TEXTS = {
    "EN": {
        "StrPlay": "Play", "StrPaused": "Paused", "StrHelp": "How to play",
        "StrLevelComplete": "Level complete!", "StrGameOver": "Game over",
        "StrGameOver1": "No moves left. Try again!",
        "StrGameOver2": "The target colour is gone from the board.",
        "StrLoading": "Loading...",
        "StrHelpPageMissing": "This help page cannot be shown.",
    },
    "FR": {
        "StrPlay": "Jouer", "StrPaused": "Pause", "StrHelp": "Comment jouer",
        "StrLevelComplete": "Niveau termin\u00e9 !", "StrGameOver": "Partie perdue",
        "StrGameOver1": "Plus de coups. Essayez encore !",
        "StrGameOver2": "La couleur cible a disparu du plateau.",
        "StrLoading": "Chargement...",
        "StrHelpPageMissing": "Cette page d'aide ne peut pas \u00eatre affich\u00e9e.",
    },
}

HELP = {
    "EN": {
        "lang": "en", "title": "How to play",
        "rules": [
            "Your pool starts in the top-left cell. Each move floods the pool with one colour, and it takes "
            "in every neighbouring cell of that colour.",
            "Fill the whole board and make your last move in the target colour shown on the right.",
            "You have a limited number of moves; the counter shows how many are left.",
            "A shuffle cell mixes the free cells when your pool reaches it.",
            "Locked cells open once your pool has taken in the key.",
            "Big moves score double or five times; moves left at the end earn a bonus.",
        ],
        "help": "Touch a cell of the board to pour its colour into your pool.",
        "help_handset": "Move the focus with the direction pad onto a colour button and press select to pour "
                        "that colour into your pool. The arrow buttons scroll this page.",
    },
    "FR": {
        "lang": "fr", "title": "Comment jouer",
        "rules": [
            "Votre bassin part de la case en haut \u00e0 gauche. Chaque coup le remplit d'une couleur, et il "
            "absorbe toutes les cases voisines de cette couleur.",
            "Remplissez tout le plateau et jouez votre dernier coup dans la couleur cible affich\u00e9e \u00e0 droite.",
            "Le nombre de coups est limit\u00e9 ; le compteur indique ceux qui restent.",
            "Une case de m\u00e9lange m\u00e9lange les cases libres quand votre bassin l'atteint.",
            "Les cases verrouill\u00e9es s'ouvrent quand votre bassin a pris la cl\u00e9.",
            "Les grands coups comptent double ou quintuple ; les coups restants rapportent un bonus.",
        ],
        "help": "Touchez une case du plateau pour verser sa couleur dans votre bassin.",
        "help_handset": "D\u00e9placez le focus avec les fl\u00e8ches sur un bouton de couleur et appuyez sur "
                        "s\u00e9lection. Les boutons fl\u00e9ch\u00e9s font d\u00e9filer cette page.",
    },
}


def help_page(page, how):
    items = "\n".join("<li>%s</li>" % rule for rule in page["rules"][1:])
    return """<!DOCTYPE html>
<html lang="%s">
<head><meta charset="utf-8"><title>%s</title>
<style>body{font-family:sans-serif;background:#1b2838;color:#f0f0f0;margin:24px;font-size:20px}
h1{font-size:28px}li{margin:8px 0}</style></head>
<body>
<h1>%s</h1>
<p>%s</p>
<p>%s</p>
<ul>
%s
</ul>
</body>
</html>
""" % (page["lang"], page["title"], page["title"], page["rules"][0], how, items)


def main(assets):
    import lobby

    folder = os.path.join(assets, "Resource1280x720", "Layouts")
    for name, (sheets, nodes, order, default) in menu_layouts().items():
        write(os.path.join(folder, name + ".xml"), layout(sheets, nodes))
        if order:
            write(os.path.join(folder, name + ".tab"), tabs(order, default))
    write(os.path.join(folder, "lobby.xml"), layout(*lobby.lobby_layout()))
    for language, texts in TEXTS.items():
        data, formatting, strings = catalogues({**texts, **lobby.TEXTS[language]}, "Arial", 30,
                                               lobby.FORMATS, lobby.STRINGS)
        write(os.path.join(assets, "Localization", "Text", language, "data.xml"), data)
        write(os.path.join(assets, "Localization", language, "formating.xml"), formatting)
        write(os.path.join(assets, "Localization", language, "string.xml"), strings)
        # The probe start-up looks for before it takes a language.
        write(os.path.join(assets, "Localization", language, "test.lang"), language + "\n")
    for language, page in HELP.items():
        for name in ("help", "help_handset"):
            write(os.path.join(assets, "Resource1280x720", "Localization", "Text", language, name + ".html"),
                  help_page(page, page[name]))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.normpath(os.path.join(HERE, "..", "..", "..", "assets")))
