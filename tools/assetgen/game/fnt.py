"""Bitmap fonts in the AngelCode text format, rendered from the pixel font."""

from canvas import Canvas
import font
import sheets
import pngio

CHARS = "0123456789/x+-:.,!?%ABCDEFGHIJKLMNOPQRSTUVWXYZ"


def build(face, style):
    """Returns (page canvas, .fnt text)."""
    frames = {}
    for ch in CHARS:
        w, h = style.glyph_size(ch)
        c = Canvas(w, h)
        font.draw_glyph(c, ch, 0, 0, style)
        frames[ch] = c
    width, height, rects = sheets.pack(frames)
    page = Canvas(width, height)
    for ch, (x, y, w, h) in rects.items():
        page.paste(frames[ch], x, y)
    line_h = style.line_height()
    base = int(round(style.pad + (font.ROWS - 1) * style.pitch + style.stroke))
    entries = []
    for ch in CHARS:
        x, y, w, h = rects[ch]
        entries.append((ord(ch), x, y, w, h, int(round(style.advance(ch)))))
        if ch.isalpha() and ch.isupper() and ch != "X":
            # Lower-case text reads with the capitals; 'x' has its own glyph.
            entries.append((ord(ch.lower()), x, y, w, h, int(round(style.advance(ch)))))
    entries.append((32, 0, 0, 0, 0, int(round(style.pitch * 3))))
    entries.sort()
    lines = [
        'info face="%s" size=%d bold=0 italic=0 charset="" unicode=1 stretchH=100 smooth=1 aa=1 '
        'padding=0,0,0,0 spacing=%d,%d outline=0' % (face, line_h, sheets.PAD, sheets.PAD),
        'common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0' % (line_h, base, width, height),
        'page id=0 file="%s.png"' % face,
        'chars count=%d' % len(entries),
    ]
    for cid, x, y, w, h, adv in entries:
        lines.append('char id=%-4d x=%-5d y=%-5d width=%-5d height=%-5d xoffset=0     yoffset=0     '
                     'xadvance=%-5d page=0  chnl=15' % (cid, x, y, w, h, adv))
    lines.append('kernings count=0')
    return page, "\n".join(lines) + "\n"


def write(folder, face, style):
    page, text = build(face, style)
    with open("%s/%s.png" % (folder, face), "wb") as f:
        f.write(pngio.encode_rgba(page.w, page.h, page.to_rows()))
    with open("%s/%s.fnt" % (folder, face), "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    return page
