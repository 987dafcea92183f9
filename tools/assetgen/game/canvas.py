"""Float RGBA canvas with signed-distance shape drawing.

Shapes are signed distance functions in pixels (negative inside); coverage is
taken from the distance at each pixel centre, which anti-aliases edges without
supersampling. Colours are straight (not premultiplied) RGBA in 0..1.
"""

import math


def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


def hexcol(text, alpha=1.0):
    text = text.lstrip("#")
    return (int(text[0:2], 16) / 255.0, int(text[2:4], 16) / 255.0, int(text[4:6], 16) / 255.0, alpha)


def shade(c, f):
    """f > 0 lightens towards white, f < 0 darkens towards black."""
    if f >= 0:
        return (c[0] + (1 - c[0]) * f, c[1] + (1 - c[1]) * f, c[2] + (1 - c[2]) * f, c[3])
    f = -f
    return (c[0] * (1 - f), c[1] * (1 - f), c[2] * (1 - f), c[3])


def with_alpha(c, a):
    return (c[0], c[1], c[2], a)


def grey(c, amount=1.0):
    y = 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2]
    return mix(c, (y, y, y, c[3]), amount)


# --- signed distance functions -------------------------------------------

def sd_round_box(cx, cy, hw, hh, r):
    def f(x, y):
        qx = abs(x - cx) - hw + r
        qy = abs(y - cy) - hh + r
        ox, oy = max(qx, 0.0), max(qy, 0.0)
        return math.hypot(ox, oy) + min(max(qx, qy), 0.0) - r
    return f


def sd_rect(x0, y0, x1, y1, r=0.0):
    return sd_round_box((x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2, r)


def sd_circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def sd_ring(cx, cy, r, half_width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - half_width


def _seg_dist(x, y, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    l2 = dx * dx + dy * dy
    t = 0.0 if l2 == 0 else clamp(((x - ax) * dx + (y - ay) * dy) / l2)
    return math.hypot(x - ax - dx * t, y - ay - dy * t)


def sd_capsule(ax, ay, bx, by, r):
    return lambda x, y: _seg_dist(x, y, ax, ay, bx, by) - r


def sd_polyline(points, r):
    segs = list(zip(points, points[1:]))

    def f(x, y):
        return min(_seg_dist(x, y, a[0], a[1], b[0], b[1]) for a, b in segs) - r
    return f


def sd_polygon(points, r=0.0):
    """Exact distance to a simple polygon, optionally rounded by r."""
    n = len(points)

    def f(x, y):
        d = float("inf")
        inside = False
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            d = min(d, _seg_dist(x, y, ax, ay, bx, by))
            if (ay > y) != (by > y):
                xi = ax + (y - ay) * (bx - ax) / (by - ay)
                if x < xi:
                    inside = not inside
        return (-d if inside else d) - r
    return f


def regular_polygon(cx, cy, radius, sides, rotation=-math.pi / 2):
    return [(cx + radius * math.cos(rotation + 2 * math.pi * i / sides),
             cy + radius * math.sin(rotation + 2 * math.pi * i / sides)) for i in range(sides)]


def star_points(cx, cy, outer, inner, tips=5, rotation=-math.pi / 2):
    pts = []
    for i in range(tips * 2):
        r = outer if i % 2 == 0 else inner
        a = rotation + math.pi * i / tips
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def sd_union(*fs):
    return lambda x, y: min(f(x, y) for f in fs)


def sd_subtract(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def sd_intersect(a, b):
    return lambda x, y: max(a(x, y), b(x, y))


def sd_offset(f, dx, dy):
    return lambda x, y: f(x - dx, y - dy)


# --- canvas ----------------------------------------------------------------

class Canvas:
    def __init__(self, w, h, fill=(0.0, 0.0, 0.0, 0.0)):
        self.w = w
        self.h = h
        self.px = list(fill) * (w * h)

    def copy(self):
        c = Canvas(0, 0)
        c.w, c.h, c.px = self.w, self.h, list(self.px)
        return c

    def get(self, x, y):
        i = (y * self.w + x) * 4
        return tuple(self.px[i:i + 4])

    def put(self, x, y, c):
        i = (y * self.w + x) * 4
        self.px[i:i + 4] = c

    def blend(self, x, y, r, g, b, a):
        if a <= 0.0:
            return
        i = (y * self.w + x) * 4
        p = self.px
        da = p[i + 3]
        oa = a + da * (1.0 - a)
        if oa <= 0.0:
            return
        k = da * (1.0 - a)
        p[i] = (r * a + p[i] * k) / oa
        p[i + 1] = (g * a + p[i + 1] * k) / oa
        p[i + 2] = (b * a + p[i + 2] * k) / oa
        p[i + 3] = oa

    def draw(self, sdf, color, bbox=None, soft=1.0, grow=0.0):
        """Fills the shape sdf < -grow with color (tuple or f(x, y, d))."""
        x0, y0, x1, y1 = bbox if bbox else (0, 0, self.w, self.h)
        x0, y0 = max(0, int(x0)), max(0, int(y0))
        x1, y1 = min(self.w, int(math.ceil(x1))), min(self.h, int(math.ceil(y1)))
        const = not callable(color)
        # Distances change at most about as fast as the position, so a block
        # whose centre lies far enough outside the shape has nothing to draw.
        block = 8
        reach = block * 0.75 * 1.5 + soft * 0.5
        for by in range(y0, y1, block):
            for bx in range(x0, x1, block):
                ex, ey = min(bx + block, x1), min(by + block, y1)
                if sdf((bx + ex) / 2.0, (by + ey) / 2.0) + grow > reach:
                    continue
                for y in range(by, ey):
                    fy = y + 0.5
                    for x in range(bx, ex):
                        fx = x + 0.5
                        d = sdf(fx, fy) + grow
                        if d >= soft * 0.5:
                            continue
                        cov = clamp(0.5 - d / soft)
                        c = color if const else color(fx, fy, d)
                        self.blend(x, y, c[0], c[1], c[2], c[3] * cov)

    def fill_fn(self, fn, bbox=None):
        """Blends fn(x, y) -> rgba (or None) over every pixel of bbox."""
        x0, y0, x1, y1 = bbox if bbox else (0, 0, self.w, self.h)
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                c = fn(x + 0.5, y + 0.5)
                if c is not None:
                    self.blend(x, y, c[0], c[1], c[2], c[3])

    def paste(self, src, dx, dy, alpha=1.0):
        for y in range(src.h):
            ty = y + dy
            if ty < 0 or ty >= self.h:
                continue
            for x in range(src.w):
                tx = x + dx
                if tx < 0 or tx >= self.w:
                    continue
                i = (y * src.w + x) * 4
                a = src.px[i + 3] * alpha
                if a > 0:
                    self.blend(tx, ty, src.px[i], src.px[i + 1], src.px[i + 2], a)

    def sample(self, x, y):
        """Bilinear sample at a continuous position (pixel centres at +0.5)."""
        x -= 0.5
        y -= 0.5
        ix, iy = int(math.floor(x)), int(math.floor(y))
        fx, fy = x - ix, y - iy
        acc = [0.0, 0.0, 0.0, 0.0]
        for oy, wy in ((0, 1 - fy), (1, fy)):
            for ox, wx in ((0, 1 - fx), (1, fx)):
                w = wx * wy
                px, py = ix + ox, iy + oy
                if w <= 0 or px < 0 or py < 0 or px >= self.w or py >= self.h:
                    continue
                i = (py * self.w + px) * 4
                a = self.px[i + 3] * w
                acc[0] += self.px[i] * a
                acc[1] += self.px[i + 1] * a
                acc[2] += self.px[i + 2] * a
                acc[3] += a
        if acc[3] <= 1e-9:
            return (0.0, 0.0, 0.0, 0.0)
        return (acc[0] / acc[3], acc[1] / acc[3], acc[2] / acc[3], acc[3])

    def transformed(self, w, h, scale=1.0, angle=0.0, dx=0.0, dy=0.0, alpha=1.0):
        """New w x h canvas: this picture scaled and rotated about its centre,
        placed at the new canvas centre moved by (dx, dy)."""
        out = Canvas(w, h)
        cs, sn = math.cos(-angle), math.sin(-angle)
        scx, scy = self.w / 2.0, self.h / 2.0
        ocx, ocy = w / 2.0 + dx, h / 2.0 + dy
        for y in range(h):
            for x in range(w):
                rx, ry = (x + 0.5 - ocx) / scale, (y + 0.5 - ocy) / scale
                sx = rx * cs - ry * sn + scx
                sy = rx * sn + ry * cs + scy
                if sx < -1 or sy < -1 or sx > self.w + 1 or sy > self.h + 1:
                    continue
                c = self.sample(sx, sy)
                if c[3] > 0:
                    out.put(x, y, (c[0], c[1], c[2], c[3] * alpha))
        return out

    def shifted(self, dx, dy):
        out = Canvas(self.w, self.h)
        out.paste(self, dx, dy)
        return out

    def map(self, fn):
        out = self.copy()
        p = out.px
        for i in range(0, len(p), 4):
            if p[i + 3] > 0:
                p[i:i + 4] = fn(tuple(p[i:i + 4]))
        return out

    def to_rows(self):
        rows = []
        p = self.px
        stride = self.w * 4
        for y in range(self.h):
            base = y * stride
            row = bytearray(0 if v <= 0.0 else 255 if v >= 1.0 else int(v * 255.0 + 0.5)
                            for v in p[base:base + stride])
            # Fully transparent pixels carry no colour, which keeps the bytes
            # stable and compresses better.
            for x in range(self.w):
                if row[x * 4 + 3] == 0:
                    row[x * 4:x * 4 + 3] = b"\0\0\0"
            rows.append(bytes(row))
        return rows

    @staticmethod
    def from_rows(w, h, rows):
        c = Canvas(w, h)
        p = c.px
        for y in range(h):
            row = rows[y]
            base = y * w * 4
            for i in range(w * 4):
                p[base + i] = row[i] / 255.0
        return c
