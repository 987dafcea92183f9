#!/usr/bin/env python3
"""Derives the resolution folders from assets/Resource1280x720: its layouts,
moved into each folder's design, and its help pages as they are.

The art comes in one size, drawn for the 1280 x 720 layouts, so a derived
folder keeps every picture at that size: its design is the target's aspect
ratio at the art's scale, and the source layout is placed in its middle. The
engine's show-all scaling then fits the design to the screen.

    layoutscale.py            write the derived folders
    layoutscale.py --check    fail when a committed folder is out of step

A source layout that does not parse stops it before anything is written.
"""
import argparse
import pathlib
import re
import sys
import xml.etree.ElementTree as ElementTree

ASSETS = pathlib.Path(__file__).resolve().parents[2] / "assets"
SOURCE = "Resource1280x720"
SOURCE_SIZE = (1280, 720)

# Folder, design size (what res.cfg says), size of the screens it is made for.
TARGETS = [
    ("Resource1024x768", (1280, 960), (1024, 768)),
    ("Resource1920x1080", (1920, 1080), (1920, 1080)),
]

RES_CFG = """<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<!-- Written by tools/layoutscale: {note} -->
<plist version="1.0">
<dict>
    <key>ResWidth</key><integer>{w}</integer>
    <key>ResHeight</key><integer>{h}</integer>
    <key>GameWidth</key><integer>{gw}</integer>
    <key>GameHeight</key><integer>{gh}</integer>
</dict>
</plist>
"""

POSITION = re.compile(r"(<key>(x|y)</key>\s*<(integer|real)>)(-?[0-9.]+)(</\3>)")
FIRST_COMMENT = re.compile(r"<!--.*?-->", re.S)


def shifted(text, dx, dy):
    def move(match):
        value = float(match.group(4)) + (dx if match.group(2) == "x" else dy)
        number = str(int(value)) if value == int(value) else str(value)
        return match.group(1) + number + match.group(5)

    return POSITION.sub(move, text)


class Refusal(Exception):
    pass


def derive(root, design, screen):
    dx = (design[0] - SOURCE_SIZE[0]) / 2
    dy = (design[1] - SOURCE_SIZE[1]) / 2
    files = {}
    note = "%d x %d screens; the 1280 x 720 art in a %d x %d design" % (screen + design)
    files["res.cfg"] = RES_CFG.format(note=note, w=design[0], h=design[1], gw=screen[0], gh=screen[1])
    for path in sorted((root / SOURCE / "Layouts").iterdir()):
        text = path.read_text(encoding="utf-8")
        if path.suffix == ".xml":
            # Copied on, a broken layout would break every folder alike.
            try:
                ElementTree.fromstring(text)
            except ElementTree.ParseError as error:
                raise Refusal("%s/Layouts/%s does not parse: %s" % (SOURCE, path.name, error))
        header = "<!-- Written by tools/layoutscale from %s/Layouts/%s, moved by (%g, %g): edit the source. -->" % (
            SOURCE, path.name, dx, dy)
        if FIRST_COMMENT.search(text):
            text = FIRST_COMMENT.sub(lambda _: header, text, count=1)
        if path.suffix == ".xml":
            text = shifted(text, dx, dy)
        files["Layouts/" + path.name] = text
    # The help pages fit any screen; each folder carries its own copy, where
    # the help pop-up's address looks for them.
    for path in sorted((root / SOURCE / "Localization").rglob("*.html")):
        files[path.relative_to(root / SOURCE).as_posix()] = path.read_text(encoding="utf-8")
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    parser.add_argument("--assets", type=pathlib.Path, default=ASSETS,
                        help="the asset folder holding %s (default: the repository's)" % SOURCE)
    args = parser.parse_args()
    root = args.assets
    if not (root / SOURCE / "Layouts").is_dir():
        print("layoutscale: no source folder at %s" % (root / SOURCE / "Layouts"), file=sys.stderr)
        return 1
    # Every folder is derived before any is written, so a refusal writes nothing.
    try:
        derived = [(folder, derive(root, design, screen)) for folder, design, screen in TARGETS]
    except Refusal as refusal:
        print("layoutscale: %s; nothing written" % refusal, file=sys.stderr)
        return 1
    stale = []
    for folder, files in derived:
        for name, text in files.items():
            target = root / folder / name
            if args.check:
                if not target.exists() or target.read_text(encoding="utf-8") != text:
                    stale.append(str(target.relative_to(root)))
            else:
                target.parent.mkdir(parents=True, exist_ok=True)
                target.write_text(text, encoding="utf-8")
    if stale:
        print("out of step with %s (run tools/layoutscale/layoutscale.py): %s" % (SOURCE, ", ".join(stale)))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
