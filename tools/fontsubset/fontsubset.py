#!/usr/bin/python3
"""Writes the Chinese font of the assets: WenQuanYi Micro Hei (Debian's
fonts-wqy-microhei, Apache 2.0), which has Latin letters beside the
ideographs, cut down to the characters the Chinese catalogue and help pages
use, with printable ASCII for names and numbers, so the repository carries
a few hundred glyphs instead of the whole font.

    /usr/bin/python3 tools/fontsubset/fontsubset.py   (Debian's Python, which has fontTools)

Needs python3-fonttools and fonts-wqy-microhei. Run it again after changing a Chinese text; the
glyph test names any character the shipped fonts lack.
"""
import html
import pathlib
import plistlib
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

ROOT = pathlib.Path(__file__).resolve().parents[2] / "assets"
SOURCE = pathlib.Path("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc")
TARGET = ROOT / "fonts" / "WenQuanYiMicroHei.ttf"
LANGUAGE = "ZH"
TAG = re.compile(r"<[^>]*>")


def catalogue_text():
    with open(ROOT / "Localization" / "Text" / LANGUAGE / "data.xml", "rb") as file:
        data = plistlib.load(file)
    return "".join(entry.get("resource", "") for entry in data.values())


def page_text():
    pages = sorted(ROOT.glob("Resource*/Localization/Text/%s/*.html" % LANGUAGE))
    return "".join(html.unescape(TAG.sub(" ", page.read_text(encoding="utf-8"))) for page in pages)


def main():
    if not SOURCE.exists():
        print("no %s: install fonts-wqy-microhei" % SOURCE)
        return 1
    characters = set(catalogue_text() + page_text()) | {chr(c) for c in range(0x20, 0x7F)}
    characters -= {"\n", "\r", "\t"}
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    # The collection's first face is Micro Hei, the second its monospaced cut.
    font = TTFont(str(SOURCE), fontNumber=0)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(ord(c) for c in characters))
    subsetter.subset(font)
    TARGET.parent.mkdir(parents=True, exist_ok=True)
    subset.save_font(font, str(TARGET), options)
    print("%s: %d characters, %d bytes" % (TARGET.relative_to(ROOT.parent), len(characters), TARGET.stat().st_size))
    return 0


if __name__ == "__main__":
    sys.exit(main())
