"""Reading back the generated sheets and fonts (for the preview)."""

import os
import plistlib
import re

import pngio

_RECT = re.compile(r"^\{\{(-?\d+),(-?\d+)\},\{(\d+),(\d+)\}\}$")
_SIZE = re.compile(r"^\{(\d+),(\d+)\}$")


def parse_rect(text):
    m = _RECT.match(text.replace(" ", ""))
    if not m:
        raise ValueError("bad rectangle %r" % text)
    return tuple(int(v) for v in m.groups())


def parse_size(text):
    m = _SIZE.match(text.replace(" ", ""))
    if not m:
        raise ValueError("bad size %r" % text)
    return tuple(int(v) for v in m.groups())


def read_plist(path):
    with open(path, "rb") as f:
        return plistlib.load(f)


class Sheet:
    def __init__(self, root, base):
        self.base = base
        self.plist_path = os.path.join(root, base + ".plist")
        self.data = read_plist(self.plist_path)
        meta = self.data["metadata"]
        folder = os.path.dirname(self.plist_path)
        self.png_path = os.path.join(folder, meta.get("realTextureFileName") or meta["textureFileName"])
        with open(self.png_path, "rb") as f:
            self.width, self.height, self.rows = pngio.decode(f.read())
        self.frames = {name: parse_rect(entry["frame"]) for name, entry in self.data["frames"].items()}

    def canvas(self, name):
        from canvas import Canvas
        x, y, w, h = self.frames[name]
        return Canvas.from_rows(w, h, [bytes(r[x * 4:(x + w) * 4]) for r in self.rows[y:y + h]])


def read_fnt(path):
    """Returns {'common': {...}, 'pages': {id: file}, 'chars': {id: {...}}}."""
    out = {"common": {}, "pages": {}, "chars": {}, "info": {}}
    pair = re.compile(r'(\w+)=("([^"]*)"|\S+)')
    with open(path, encoding="utf-8") as f:
        for line in f:
            parts = line.split(None, 1)
            if not parts:
                continue
            kind = parts[0]
            vals = {}
            for m in pair.finditer(parts[1] if len(parts) > 1 else ""):
                vals[m.group(1)] = m.group(3) if m.group(3) is not None else m.group(2)
            if kind in ("info", "common"):
                out[kind] = vals
            elif kind == "page":
                out["pages"][int(vals["id"])] = vals["file"]
            elif kind == "char":
                out["chars"][int(vals["id"])] = {k: int(v) for k, v in vals.items()}
    return out


class Font:
    def __init__(self, path):
        from canvas import Canvas
        self.info = read_fnt(path)
        page = os.path.join(os.path.dirname(path), self.info["pages"][0])
        with open(page, "rb") as f:
            w, h, rows = pngio.decode(f.read())
        self.page = Canvas.from_rows(w, h, rows)
        self.line_height = int(self.info["common"]["lineHeight"])

    def width(self, text):
        return sum(self.info["chars"][ord(ch)]["xadvance"] for ch in text)

    def draw(self, canvas, text, x, y, anchor=(0.5, 0.5)):
        """Draws text with its anchor point at (x, y), image coordinates."""
        from canvas import Canvas
        pen = int(round(x - self.width(text) * anchor[0]))
        top = int(round(y - self.line_height * anchor[1]))
        for ch in text:
            g = self.info["chars"][ord(ch)]
            if g["width"] and g["height"]:
                glyph = Canvas(g["width"], g["height"])
                for yy in range(g["height"]):
                    for xx in range(g["width"]):
                        glyph.put(xx, yy, self.page.get(g["x"] + xx, g["y"] + yy))
                canvas.paste(glyph, pen + g["xoffset"], top + g["yoffset"])
            pen += g["xadvance"]
