"""Sprite-sheet packing and the property-list files the engine reads."""

from xml.sax.saxutils import escape

from canvas import Canvas
import pngio

PAD = 2   # transparent gap between frames; each frame's edge is copied one pixel into it

SIZES = [(256, 256), (512, 256), (512, 512), (1024, 512), (1024, 1024), (2048, 1024), (2048, 2048)]

PLIST_HEAD = ('<?xml version="1.0" encoding="UTF-8"?>\n'
              '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
              '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n'
              '<plist version="1.0">\n')


def _shelf(items, width, height):
    """items: (name, w, h). Returns {name: (x, y)} or None when they do not fit."""
    placed = {}
    x = y = PAD
    row_h = 0
    for name, w, h in items:
        if w + 2 * PAD > width:
            return None
        if x + w + PAD > width:
            x = PAD
            y += row_h + PAD
            row_h = 0
        if y + h + PAD > height:
            return None
        placed[name] = (x, y)
        x += w + PAD
        row_h = max(row_h, h)
    return placed


def pack(frames):
    """frames: ordered {name: Canvas}. Returns (width, height, {name: (x, y, w, h)})."""
    items = sorted(((n, c.w, c.h) for n, c in frames.items()), key=lambda t: (-t[2], -t[1], t[0]))
    for width, height in SIZES:
        placed = _shelf(items, width, height)
        if placed is not None:
            return width, height, {n: placed[n] + (frames[n].w, frames[n].h) for n in frames}
    raise ValueError("frames do not fit in 2048 x 2048")


def compose(width, height, frames, rects):
    page = Canvas(width, height)
    p = page.px
    for name, (x, y, w, h) in rects.items():
        src = frames[name].px
        for yy in range(-1, h + 1):
            sy = min(max(yy, 0), h - 1)
            for xx in range(-1, w + 1):
                sx = min(max(xx, 0), w - 1)
                i = (sy * w + sx) * 4
                j = ((y + yy) * width + (x + xx)) * 4
                p[j:j + 4] = src[i:i + 4]
    return page


def plist_text(png_name, width, height, rects):
    out = [PLIST_HEAD, "<dict>\n", "    <key>frames</key>\n", "    <dict>\n"]
    for name in sorted(rects):
        x, y, w, h = rects[name]
        out.append("        <key>%s</key>\n" % escape(name))
        out.append("        <dict>\n")
        out.append("            <key>frame</key>\n            <string>{{%d,%d},{%d,%d}}</string>\n" % (x, y, w, h))
        out.append("            <key>offset</key>\n            <string>{0,0}</string>\n")
        out.append("            <key>rotated</key>\n            <false/>\n")
        out.append("            <key>sourceColorRect</key>\n            <string>{{0,0},{%d,%d}}</string>\n" % (w, h))
        out.append("            <key>sourceSize</key>\n            <string>{%d,%d}</string>\n" % (w, h))
        out.append("        </dict>\n")
    out.append("    </dict>\n")
    out.append("    <key>metadata</key>\n    <dict>\n")
    out.append("        <key>format</key>\n        <integer>2</integer>\n")
    out.append("        <key>realTextureFileName</key>\n        <string>%s</string>\n" % png_name)
    out.append("        <key>size</key>\n        <string>{%d,%d}</string>\n" % (width, height))
    out.append("        <key>textureFileName</key>\n        <string>%s</string>\n" % png_name)
    out.append("    </dict>\n</dict>\n</plist>\n")
    return "".join(out)


def write_sheet(base_path, frames):
    """Writes base_path.plist and base_path.png; returns the frame rects."""
    width, height, rects = pack(frames)
    page = compose(width, height, frames, rects)
    png_name = base_path.rsplit("/", 1)[-1] + ".png"
    with open(base_path + ".png", "wb") as f:
        f.write(pngio.encode_rgba(width, height, page.to_rows()))
    with open(base_path + ".plist", "w", encoding="utf-8", newline="\n") as f:
        f.write(plist_text(png_name, width, height, rects))
    return width, height, rects


def anim_text(name, sheets, frames, loops, restore):
    """frames: list of (frame name, delay units)."""
    out = [PLIST_HEAD, "<dict>\n"]
    out.append("    <key>AnimationName</key>\n    <string>%s</string>\n" % escape(name))
    out.append("    <key>PlistFiles</key>\n    <dict>\n")
    for i, sheet in enumerate(sheets, 1):
        out.append("        <key>%d</key>\n        <string>%s</string>\n" % (i, escape(sheet)))
    out.append("    </dict>\n")
    out.append("    <key>frames</key>\n    <dict>\n")
    for i, (frame, delay) in enumerate(frames, 1):
        out.append("        <key>%d</key>\n        <dict>\n" % i)
        out.append("            <key>delayUnits</key>\n            <real>%s</real>\n" % _num(delay))
        out.append("            <key>spriteframe</key>\n            <string>%s</string>\n" % escape(frame))
        out.append("        </dict>\n")
    out.append("    </dict>\n")
    out.append("    <key>loops</key>\n    <integer>%d</integer>\n" % loops)
    out.append("    <key>restoreOriginalFrame</key>\n    <%s/>\n" % ("true" if restore else "false"))
    out.append("</dict>\n</plist>\n")
    return "".join(out)


def _num(v):
    return ("%.2f" % v).rstrip("0").rstrip(".") if v != int(v) else "%d.0" % v
