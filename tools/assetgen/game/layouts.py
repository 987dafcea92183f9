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


# The help pages size their text by the width of the view the help pop-up
# gives them (980 units of its 1280 x 720 design), so it scales with the
# screen as the layouts do: "20px" on that design is 20 / 9.8 = 2.04vw.
HELP_VIEW_WIDTH = 980
HELP_STYLE = {"margin": 24, "body": 20, "h1": 28, "li": 8}


def vw(pixels):
    return "%.2fvw" % (pixels * 100.0 / HELP_VIEW_WIDTH)


def help_page(page, how, font_file=None):
    """A help page; font_file, relative to the asset root, is served with the
    page for scripts the seat's own fonts may lack."""
    items = "\n".join("<li>%s</li>" % rule for rule in page["rules"])
    face, family = "", "sans-serif"
    if font_file:
        name = os.path.splitext(os.path.basename(font_file))[0]
        # The page lies four folders below the asset root.
        face = "@font-face{font-family:%s;src:url(../../../../%s)}\n" % (name, font_file)
        family = "%s,sans-serif" % name
    return """<!DOCTYPE html>
<html lang="%s">
<head><meta charset="utf-8"><title>%s</title>
<style>%sbody{font-family:%s;background:#1b2838;color:#f0f0f0;margin:%s;font-size:%s}
h1{font-size:%s}li{margin:%s 0}</style></head>
<body>
<h1>%s</h1>
<p>%s</p>
<p>%s</p>
<ul>
%s
</ul>
</body>
</html>
""" % (page["lang"], page["title"], face, family, vw(HELP_STYLE["margin"]), vw(HELP_STYLE["body"]),
       vw(HELP_STYLE["h1"]), vw(HELP_STYLE["li"]), page["title"], page["intro"], how, items)


def main(assets):
    import lobby
    import translations

    folder = os.path.join(assets, "Resource1280x720", "Layouts")
    for name, (sheets, nodes, order, default) in menu_layouts().items():
        write(os.path.join(folder, name + ".xml"), layout(sheets, nodes))
        if order:
            write(os.path.join(folder, name + ".tab"), tabs(order, default))
    write(os.path.join(folder, "lobby.xml"), layout(*lobby.lobby_layout()))
    write(os.path.join(folder, "lobby.tab"), tabs(*lobby.LOBBY_TABS))
    for language in translations.LANGUAGES:
        font = translations.FONTS.get(language, translations.DEFAULT_FONT)
        texts = {**translations.MENU[language], **translations.LOBBY[language]}
        size = translations.MENU_SIZES.get(language, translations.DEFAULT_MENU_SIZE)
        data, formatting, strings = catalogues(texts, font, size, lobby.FORMATS, lobby.STRINGS)
        write(os.path.join(assets, "Localization", "Text", language, "data.xml"), data)
        write(os.path.join(assets, "Localization", language, "formating.xml"), formatting)
        write(os.path.join(assets, "Localization", language, "string.xml"), strings)
        # The probe start-up looks for before it takes a language.
        write(os.path.join(assets, "Localization", language, "test.lang"), language + "\n")
    for language, page in translations.HELP.items():
        for name in ("help", "help_handset"):
            write(os.path.join(assets, "Resource1280x720", "Localization", "Text", language, name + ".html"),
                  help_page(page, page[name], translations.FONTS.get(language)))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.normpath(os.path.join(HERE, "..", "..", "..", "assets")))
