#!/usr/bin/env python3
"""Draws the game's sprites into content/sprites/ as RGBA PNGs, in plain Python 3 (zlib and
struct only). Shapes are signed distance functions in pixels (negative inside); a pixel's
coverage is clamp(0.5 - d), which anti-aliases every edge without supersampling. Deterministic,
so re-running it leaves the files unchanged.

    python3 tools/make_sprites.py [content/sprites]      # all sprites
    python3 tools/make_sprites.py OUT kitten_orange ...  # only the named ones

The PNGs are what the game loads: an artist may replace any of them with a picture of the same
size (see content/sprites/README.md for the list and the anchor points scenes rely on).
"""
import math
import os
import struct
import sys
import zlib

# ---------------------------------------------------------------------------------------------
# Colours

def rgb(hexcode, a=1.0):
    h = hexcode.lstrip("#")
    return (int(h[0:2], 16) / 255.0, int(h[2:4], 16) / 255.0, int(h[4:6], 16) / 255.0, a)


def mix(c0, c1, t):
    t = max(0.0, min(1.0, t))
    return tuple(c0[i] + (c1[i] - c0[i]) * t for i in range(4))


def vgrad(c0, c1, y0, y1):
    """A colour function: c0 at row y0 to c1 at row y1."""
    span = float(y1 - y0) or 1.0
    return lambda x, y: mix(c0, c1, (y - y0) / span)


WHITE = (1.0, 1.0, 1.0, 1.0)
INK = rgb("#3B2A3F")  # soft dark plum instead of black for eyes and lines

# ---------------------------------------------------------------------------------------------
# Shapes: a distance function plus a bounding box (x0, y0, x1, y1) outside which it is > 0.
# Every distance here is exact or an underestimate with slope <= 1, which the block skipping of
# Picture.fill relies on.


class Shape:
    def __init__(self, f, box):
        self.f = f
        self.box = box

    def grow(self, r):
        f = self.f
        x0, y0, x1, y1 = self.box
        return Shape(lambda x, y: f(x, y) - r, (x0 - r, y0 - r, x1 + r, y1 + r))

    def __or__(self, other):
        a, b = self.f, other.f
        return Shape(lambda x, y: min(a(x, y), b(x, y)), union_box(self.box, other.box))

    def __and__(self, other):
        a, b = self.f, other.f
        return Shape(lambda x, y: max(a(x, y), b(x, y)), self.box)

    def __sub__(self, other):
        a, b = self.f, other.f
        return Shape(lambda x, y: max(a(x, y), -b(x, y)), self.box)


def union_box(p, q):
    return (min(p[0], q[0]), min(p[1], q[1]), max(p[2], q[2]), max(p[3], q[3]))


def smooth(a, b, k):
    """Union with a rounded fillet of about k pixels where the shapes meet."""
    fa, fb = a.f, b.f

    def f(x, y):
        da, db = fa(x, y), fb(x, y)
        h = max(k - abs(da - db), 0.0) / k
        return min(da, db) - h * h * k * 0.25

    return Shape(f, union_box(a.box, b.box))


def union(*shapes):
    out = shapes[0]
    for s in shapes[1:]:
        out = out | s
    return out


def circle(cx, cy, r):
    return Shape(lambda x, y: math.hypot(x - cx, y - cy) - r, (cx - r, cy - r, cx + r, cy + r))


def ellipse(cx, cy, rx, ry):
    m = min(rx, ry)
    return Shape(lambda x, y: (math.hypot((x - cx) / rx, (y - cy) / ry) - 1.0) * m,
                 (cx - rx, cy - ry, cx + rx, cy + ry))


def rbox(cx, cy, hw, hh, r):
    """A rectangle of half sizes hw, hh with corners rounded by r."""
    def f(x, y):
        qx = abs(x - cx) - hw + r
        qy = abs(y - cy) - hh + r
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r

    return Shape(f, (cx - hw, cy - hh, cx + hw, cy + hh))


def segment(ax, ay, bx, by, r):
    """A capsule: the segment a-b thickened by r."""
    dx, dy = bx - ax, by - ay
    ll = dx * dx + dy * dy or 1.0

    def f(x, y):
        px, py = x - ax, y - ay
        h = max(0.0, min(1.0, (px * dx + py * dy) / ll))
        return math.hypot(px - dx * h, py - dy * h) - r

    return Shape(f, (min(ax, bx) - r, min(ay, by) - r, max(ax, bx) + r, max(ay, by) + r))


def polyline(points, r):
    return union(*[segment(*points[i], *points[i + 1], r) for i in range(len(points) - 1)])


def polygon(points):
    """Exact distance to a simple polygon (any winding)."""
    n = len(points)
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]

    def f(x, y):
        d = (x - xs[0]) ** 2 + (y - ys[0]) ** 2
        s = 1.0
        j = n - 1
        for i in range(n):
            ex, ey = xs[j] - xs[i], ys[j] - ys[i]
            wx, wy = x - xs[i], y - ys[i]
            h = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
            bx, by = wx - ex * h, wy - ey * h
            d = min(d, bx * bx + by * by)
            c1 = y >= ys[i]
            c2 = y < ys[j]
            c3 = ex * wy > ey * wx
            if (c1 and c2 and c3) or (not c1 and not c2 and not c3):
                s = -s
            j = i
        return s * math.sqrt(d)

    return Shape(f, (min(xs), min(ys), max(xs), max(ys)))


def star(cx, cy, outer, inner, points, turn=0.0):
    pts = []
    for i in range(points * 2):
        a = math.pi * i / points - math.pi / 2 + turn
        r = outer if i % 2 == 0 else inner
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(pts)


def ring(cx, cy, r, w):
    return Shape(lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - w,
                 (cx - r - w, cy - r - w, cx + r + w, cy + r + w))


def half_plane(nx, ny, px, py, box):
    """Inside where (p - point) . n < 0; n is normalised here."""
    ll = math.hypot(nx, ny)
    nx, ny = nx / ll, ny / ll
    return Shape(lambda x, y: (x - px) * nx + (y - py) * ny, box)


def arc(cx, cy, r, w, below=True):
    """The lower (or upper) half of a ring: smiles, closed eyes, scales."""
    box = (cx - r - w, cy - r - w, cx + r + w, cy + r + w)
    side = half_plane(0, -1 if below else 1, cx, cy, box)
    return ring(cx, cy, r, w) & side


def rotated(shape, cx, cy, degrees):
    a = math.radians(degrees)
    ca, sa = math.cos(a), math.sin(a)
    f = shape.f
    x0, y0, x1, y1 = shape.box
    corners = [(x0, y0), (x1, y0), (x0, y1), (x1, y1)]
    rc = [(cx + (x - cx) * ca - (y - cy) * sa, cy + (x - cx) * sa + (y - cy) * ca)
          for x, y in corners]
    box = (min(p[0] for p in rc), min(p[1] for p in rc), max(p[0] for p in rc),
           max(p[1] for p in rc))
    return Shape(lambda x, y: f(cx + (x - cx) * ca + (y - cy) * sa,
                                cy - (x - cx) * sa + (y - cy) * ca), box)


def mirrored(shape, axis_x):
    f = shape.f
    x0, y0, x1, y1 = shape.box
    return Shape(lambda x, y: f(2 * axis_x - x, y), (2 * axis_x - x1, y0, 2 * axis_x - x0, y1))


# ---------------------------------------------------------------------------------------------
# Pictures: premultiplied RGBA floats, drawn back to front.


class Picture:
    BLOCK = 8

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [0.0] * (w * h * 4)

    def _put(self, i, color, cov):
        a = color[3] * cov
        if a <= 0.0:
            return
        px = self.px
        k = 1.0 - a
        px[i] = color[0] * a + px[i] * k
        px[i + 1] = color[1] * a + px[i + 1] * k
        px[i + 2] = color[2] * a + px[i + 2] * k
        px[i + 3] = a + px[i + 3] * k

    def fill(self, shape, color, soft=1.0):
        """Paints the shape in `color` (a colour or a function of x, y). `soft` widens the
        anti-aliased edge, in pixels (shadows, glows)."""
        f = shape.f
        paint = color if callable(color) else None
        x0 = max(0, int(math.floor(shape.box[0] - soft - 1)))
        y0 = max(0, int(math.floor(shape.box[1] - soft - 1)))
        x1 = min(self.w, int(math.ceil(shape.box[2] + soft + 1)))
        y1 = min(self.h, int(math.ceil(shape.box[3] + soft + 1)))
        b = self.BLOCK
        reach = b * 0.7072 + soft
        for by in range(y0, y1, b):
            for bx in range(x0, x1, b):
                ex, ey = min(bx + b, x1), min(by + b, y1)
                dc = f(bx + b * 0.5, by + b * 0.5)
                if dc > reach:
                    continue
                solid = dc < -reach
                for y in range(by, ey):
                    row = y * self.w
                    for x in range(bx, ex):
                        if solid:
                            cov = 1.0
                        else:
                            d = f(x + 0.5, y + 0.5)
                            cov = 0.5 - d / soft
                            if cov <= 0.0:
                                continue
                            if cov > 1.0:
                                cov = 1.0
                        c = paint(x + 0.5, y + 0.5) if paint else color
                        self._put((row + x) * 4, c, cov)

    def outlined(self, shape, color, line, width):
        """The usual cartoon look: a soft darker rim of `width` pixels around a filled shape."""
        self.fill(shape.grow(width), line)
        self.fill(shape, color)

    def paint(self, func, box=None):
        """Per-pixel colour over the box (glows, rays); func returns a colour or None."""
        x0, y0, x1, y1 = box or (0, 0, self.w, self.h)
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                c = func(x + 0.5, y + 0.5)
                if c:
                    self._put((y * self.w + x) * 4, c, 1.0)

    def save(self, path):
        raw = bytearray()
        px = self.px
        prev = bytes(self.w * 4)
        for y in range(self.h):
            row = bytearray(self.w * 4)
            for x in range(self.w):
                i = (y * self.w + x) * 4
                a = px[i + 3]
                if a > 0.0:
                    row[x * 4] = to_byte(px[i] / a)
                    row[x * 4 + 1] = to_byte(px[i + 1] / a)
                    row[x * 4 + 2] = to_byte(px[i + 2] / a)
                    row[x * 4 + 3] = to_byte(a)
            raw += filtered(bytes(row), prev)
            prev = bytes(row)
        png = b"\x89PNG\r\n\x1a\n"
        png += chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
        png += chunk(b"IEND", b"")
        with open(path, "wb") as out:
            out.write(png)


def to_byte(v):
    return max(0, min(255, int(v * 255.0 + 0.5)))


def filtered(row, prev):
    """The PNG row filter (none, sub, up) with the smallest sum of magnitudes."""
    sub = bytes((row[i] - (row[i - 4] if i >= 4 else 0)) & 255 for i in range(len(row)))
    up = bytes((row[i] - prev[i]) & 255 for i in range(len(row)))

    def cost(data):
        return sum(v if v < 128 else 256 - v for v in data)

    best = min(((cost(row), 0, row), (cost(sub), 1, sub), (cost(up), 2, up)))
    return bytes([best[1]]) + best[2]


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(
        ">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def shade(color, k):
    """Darker (k < 0) or lighter (k > 0) version of a colour."""
    target = (0.25, 0.1, 0.15, color[3]) if k < 0 else (1.0, 1.0, 1.0, color[3])
    return mix(color, target, abs(k))


def with_alpha(color, a):
    return (color[0], color[1], color[2], a)


def highlight(pic, cx, cy, rx, ry, a=0.45):
    pic.fill(ellipse(cx, cy, rx, ry), with_alpha(WHITE, a), soft=3.0)


def soft_shadow(pic, cx, cy, rx, ry, a=0.22):
    """A blurred oval: full strength inside 0.6 of the radii, gone at the radii, so it never
    reaches past the box (cx +- rx, cy +- ry)."""
    def falloff(x, y):
        t = math.hypot((x - cx) / rx, (y - cy) / ry)
        if t >= 1.0:
            return None
        k = min(1.0, (1.0 - t) / 0.4)
        return (0.25, 0.12, 0.1, a * k * k * (3 - 2 * k))

    box = (int(cx - rx), int(cy - ry), int(math.ceil(cx + rx)), int(math.ceil(cy + ry)))
    pic.paint(falloff, box)


# ---------------------------------------------------------------------------------------------
# Kittens. All parts share one 400 x 440 frame (y down): the head layer is its top 400 x 300,
# the eyes layer is the 180 x 90 box at (110, 130).

KITTEN_W, KITTEN_H = 400, 440
HEAD_H = 300
EYES_BOX = (110, 130, 180, 90)

PALETTES = {
    "orange": {"fur": rgb("#FFA94D"), "line": rgb("#D9731F"), "belly": rgb("#FFE6C7"),
               "stripe": rgb("#F08A2C")},
    "grey": {"fur": rgb("#B9C6DA"), "line": rgb("#7787A3"), "belly": rgb("#F1F4FA"),
             "stripe": rgb("#98A8C2")},
}
PINK = rgb("#FF9EBB")
NOSE = rgb("#FF7AA2")


def kitten_body(pic, pal, happy=False, dy=0):
    fur, line = pal["fur"], pal["line"]
    furg = vgrad(shade(fur, 0.12), shade(fur, -0.08), 230 + dy, 440 + dy)
    soft_shadow(pic, 200, 420 + dy, 160, 18, 0.3)
    tail = polyline([(290, 395 + dy), (345, 380 + dy), (372, 335 + dy), (362, 285 + dy)], 17)
    pic.outlined(tail, fur, line, 6)
    pic.fill(circle(362, 285 + dy, 15), pal["belly"])
    body = ellipse(200, 340 + dy, 112, 92)
    feet = ellipse(150, 418 + dy, 40, 20) | ellipse(250, 418 + dy, 40, 20)
    pic.outlined(smooth(body, feet, 12), furg, line, 6)
    pic.fill(ellipse(200, 360 + dy, 66, 58), pal["belly"])
    for fx in (150, 250):
        pic.fill(feet & ellipse(fx, 418 + dy, 40, 20), pal["fur"])
        for t in (-12, 0, 12):
            pic.fill(segment(fx + t, 428 + dy, fx + t, 434 + dy, 2.2), with_alpha(line, 0.7))
    if happy:
        for side in (-1, 1):
            arm = segment(200 + side * 95, 320 + dy, 200 + side * 150, 250 + dy, 22)
            pic.outlined(arm, fur, line, 6)
            pic.fill(circle(200 + side * 150, 250 + dy, 14), pal["belly"])
    else:
        for side in (-1, 1):
            paw = ellipse(200 + side * 42, 392 + dy, 26, 20)
            pic.outlined(paw, fur, line, 5)


def kitten_head(pic, pal):
    fur, line = pal["fur"], pal["line"]
    furg = vgrad(shade(fur, 0.18), shade(fur, -0.04), 30, 290)
    head = ellipse(200, 175, 132, 112)
    ear_l = polygon([(78, 140), (96, 14), (178, 78)]).grow(8)
    ear_r = mirrored(ear_l, 200)
    pic.outlined(smooth(smooth(head, ear_l, 24), ear_r, 24), furg, line, 6)
    inner_l = polygon([(104, 104), (110, 44), (156, 82)]).grow(6)
    pic.fill(inner_l, PINK)
    pic.fill(mirrored(inner_l, 200), PINK)
    for x, l in ((200, 34), (176, 26), (224, 26)):
        pic.fill(segment(x, 70, x, 70 + l, 6), with_alpha(pal["stripe"], 0.9))
    highlight(pic, 150, 110, 46, 22, 0.28)
    # cheeks, muzzle, nose, mouth, whiskers
    for side in (-1, 1):
        pic.fill(ellipse(200 + side * 78, 218, 24, 14), with_alpha(PINK, 0.55), soft=4)
    pic.fill(ellipse(200, 222, 46, 30), with_alpha(pal["belly"], 0.95))
    nose = polygon([(186, 200), (214, 200), (200, 214)]).grow(4)
    pic.fill(nose, NOSE)
    pic.fill(circle(195, 202, 3), with_alpha(WHITE, 0.7))
    pic.fill(segment(200, 216, 200, 224, 2.6), INK)
    pic.fill(arc(189, 223, 11, 2.6), INK)
    pic.fill(arc(211, 223, 11, 2.6), INK)
    for side in (-1, 1):
        for y0, y1 in ((214, 204), (226, 230), (238, 254)):
            w = segment(200 + side * 58, y0, 200 + side * 128, y1, 2.4)
            pic.fill(w, with_alpha(line, 0.85))


def kitten_eyes(pic, mode, ox=0, oy=0):
    """mode: open, closed (a blink) or happy (smiling arcs)."""
    for cx in (155, 245):
        x, y = cx - ox, 175 - oy
        if mode == "open":
            pic.fill(ellipse(x, y, 22, 28), INK)
            pic.fill(circle(x - 7, y - 10, 8.5), WHITE)
            pic.fill(circle(x + 7, y + 9, 4), with_alpha(WHITE, 0.85))
        elif mode == "closed":
            pic.fill(arc(x, y - 10, 20, 4.2), INK)
        else:
            pic.fill(arc(x, y + 8, 20, 4.6, below=False), INK)


def kitten(name, palette, happy=False):
    pic = Picture(KITTEN_W, KITTEN_H)
    pal = PALETTES[palette]
    kitten_body(pic, pal, happy)
    kitten_head(pic, pal)
    kitten_eyes(pic, "happy" if happy else "open")
    if happy:
        mouth = ellipse(200, 238, 16, 13) & half_plane(0, -1, 0, 232, (184, 225, 216, 251))
        pic.fill(mouth.grow(2), INK)
        pic.fill(ellipse(200, 243, 9, 6), NOSE)
    return pic


def kitten_part(part, palette="orange"):
    pal = PALETTES[palette]
    if part == "body":
        pic = Picture(KITTEN_W, KITTEN_H)
        kitten_body(pic, pal)
    elif part == "head":
        pic = Picture(KITTEN_W, HEAD_H)
        kitten_head(pic, pal)
    else:
        x, y, w, h = EYES_BOX
        pic = Picture(w, h)
        kitten_eyes(pic, part, x, y)
    return pic


# ---------------------------------------------------------------------------------------------
# Treats, buttons and interface pieces


def treat_fish():
    pic = Picture(240, 160)
    gold, line = rgb("#FFC451"), rgb("#D98A12")
    soft_shadow(pic, 118, 140, 96, 14, 0.25)
    body = ellipse(104, 78, 84, 52)
    tail = polygon([(170, 78), (226, 30), (214, 78), (226, 126)]).grow(7)
    fish = smooth(body, tail, 18)
    pic.outlined(fish, vgrad(rgb("#FFD77A"), rgb("#FFB238"), 26, 130), line, 6)
    fin = polygon([(88, 30), (128, 16), (122, 40)]).grow(4)
    pic.outlined(fin, rgb("#FFB238"), line, 4)
    for cx, cy in ((96, 70), (124, 62), (124, 92), (152, 78)):
        pic.fill(arc(cx, cy, 14, 2.6), with_alpha(line, 0.55))
    pic.fill(circle(54, 66, 11), INK)
    pic.fill(circle(50, 62, 4), WHITE)
    pic.fill(arc(40, 90, 10, 2.4, below=True), with_alpha(INK, 0.8))
    highlight(pic, 88, 46, 36, 9, 0.4)
    return pic


def treat_cookie():
    pic = Picture(200, 200)
    dough, line = rgb("#F2B66D"), rgb("#B97533")
    soft_shadow(pic, 100, 184, 80, 12, 0.25)
    pic.outlined(circle(100, 96, 80), vgrad(rgb("#F8CB8A"), rgb("#E9A254"), 16, 176), line, 6)
    for cx, cy, r in ((70, 70, 11), (122, 62, 9), (132, 112, 12), (84, 124, 10), (104, 94, 8),
                      (56, 104, 7), (142, 84, 6)):
        pic.fill(circle(cx, cy, r).grow(1.5), rgb("#7A4A2A"))
        pic.fill(circle(cx - r * 0.3, cy - r * 0.3, r * 0.35), with_alpha(WHITE, 0.3))
    highlight(pic, 76, 44, 34, 12, 0.35)
    return pic


def round_button(kind):
    pic = Picture(280, 280)
    top, bottom = {"play": ("#8CE06A", "#3DB24A"), "music": ("#C9A2FF", "#8F5CF0"),
                   "home": ("#7FD3FF", "#3A9BE8")}[kind]
    line = shade(rgb(bottom), -0.35)
    soft_shadow(pic, 140, 252, 116, 20, 0.3)
    pic.fill(circle(140, 140, 120), line)
    pic.fill(circle(140, 134, 114), vgrad(rgb(top), rgb(bottom), 24, 250))
    pic.fill(circle(140, 134, 114) - circle(140, 124, 112), with_alpha(shade(rgb(bottom), -0.2), 0.6))
    highlight(pic, 112, 70, 54, 24, 0.45)
    mark = with_alpha(WHITE, 1.0)
    if kind == "play":
        tri = polygon([(108, 82), (108, 186), (196, 134)]).grow(12)
        pic.fill(tri.grow(5), with_alpha(line, 0.35), soft=4)
        pic.fill(tri, mark)
    elif kind == "music":
        note = (ellipse(104, 182, 26, 20) | ellipse(176, 166, 26, 20)
                | segment(126, 180, 126, 82, 8) | segment(198, 164, 198, 68, 8)
                | polygon([(118, 74), (206, 56), (206, 86), (118, 104)]))
        pic.fill(note.grow(5), with_alpha(line, 0.35), soft=4)
        pic.fill(note, mark)
    else:
        house = polygon([(140, 72), (206, 132), (74, 132)]).grow(6) | rbox(140, 160, 46, 40, 8)
        pic.fill(house.grow(5), with_alpha(line, 0.35), soft=4)
        pic.fill(house - rbox(140, 176, 14, 26, 6), mark)
    return pic


def button_blank():
    pic = Picture(480, 170)
    line = rgb("#D9552F")
    soft_shadow(pic, 240, 152, 220, 16, 0.3)
    pic.fill(rbox(240, 82, 228, 72, 70), line)
    pic.fill(rbox(240, 78, 222, 66, 64), vgrad(rgb("#FFB36B"), rgb("#FF7A45"), 12, 144))
    highlight(pic, 200, 38, 150, 14, 0.45)
    return pic


def bar_frame():
    pic = Picture(920, 84)
    pic.fill(rbox(460, 44, 458, 40, 40), rgb("#D9679E", 0.9))
    pic.fill(rbox(460, 42, 452, 36, 36), rgb("#FFFFFF"))
    pic.fill(rbox(460, 42, 440, 26, 26), rgb("#FFE3F0"))
    pic.fill(rbox(460, 34, 440, 18, 18), with_alpha(rgb("#F5C3DA"), 0.6))
    return pic


def bar_fill():
    pic = Picture(880, 52)
    pic.fill(rbox(440, 26, 440, 26, 26), vgrad(rgb("#FF9DCB"), rgb("#FF5FA2"), 0, 52))
    pic.fill(rbox(440, 15, 420, 6, 6), with_alpha(WHITE, 0.5), soft=2)
    return pic


def check_mark():
    pic = Picture(220, 220)
    soft_shadow(pic, 110, 200, 90, 14, 0.3)
    pic.fill(circle(110, 106, 100), WHITE)
    pic.fill(circle(110, 106, 90), vgrad(rgb("#7BE08A"), rgb("#2FB45A"), 16, 196))
    highlight(pic, 84, 56, 46, 18, 0.35)
    tick = polyline([(62, 110), (96, 144), (160, 74)], 14)
    pic.fill(tick.grow(3), with_alpha(rgb("#1E7A3C"), 0.35), soft=3)
    pic.fill(tick, WHITE)
    return pic


def sparkle():
    pic = Picture(96, 96)
    pic.paint(lambda x, y: with_alpha(rgb("#FFF3B0"),
                                      0.55 * max(0.0, 1 - math.hypot(x - 48, y - 48) / 46) ** 2))
    s = polygon([(48, 2), (56, 40), (94, 48), (56, 56), (48, 94), (40, 56), (2, 48), (40, 40)])
    pic.fill(s, rgb("#FFE066"), soft=1.5)
    pic.fill(star(48, 48, 22, 6, 4), WHITE, soft=1.5)
    return pic


def star_big():
    pic = Picture(128, 128)
    s = star(64, 68, 58, 26, 5).grow(4)
    pic.fill(s.grow(5), rgb("#F08C00"))
    pic.fill(s, vgrad(rgb("#FFE680"), rgb("#FFC21A"), 8, 124))
    highlight(pic, 52, 48, 16, 9, 0.5)
    return pic


def shine():
    size = 512
    pic = Picture(size, size)
    c = size / 2

    def rays(x, y):
        dx, dy = x - c, y - c
        r = math.hypot(dx, dy) / c
        if r >= 1:
            return None
        a = math.atan2(dy, dx)
        ray = (0.5 + 0.5 * math.cos(a * 10)) ** 1.5
        fade = (1 - r) ** 1.1
        glow = max(0.0, 1 - r * 1.8) ** 2
        alpha = min(1.0, 0.95 * ray * fade + 0.9 * glow)
        return mix(rgb("#FFC531", alpha), rgb("#FFF6C8", alpha), glow)

    pic.paint(rays)
    return pic


def cover_black():
    pic = Picture(8, 8)
    pic.fill(rbox(4, 4, 6, 6, 0), (0.0, 0.0, 0.0, 1.0))
    return pic


def drop_shadow():
    pic = Picture(256, 96)
    soft_shadow(pic, 128, 48, 124, 44, 0.4)
    return pic


def drop_outline():
    pic = Picture(240, 240)
    pic.fill(rbox(120, 120, 110, 110, 36), with_alpha(WHITE, 0.35))
    border = rbox(120, 120, 110, 110, 36) - rbox(120, 120, 102, 102, 28)

    def dashes(x, y):
        a = math.atan2(y - 120, x - 120)
        return with_alpha(rgb("#8E7BA8"), 0.9 if math.cos(a * 24) > -0.2 else 0.0)

    pic.fill(border, dashes)
    return pic


def tray_panel():
    pic = Picture(1200, 240)
    soft_shadow(pic, 600, 220, 570, 18, 0.25)
    pic.fill(rbox(600, 116, 590, 108, 60), rgb("#C98B54"))
    pic.fill(rbox(600, 112, 582, 100, 54), vgrad(rgb("#FFE2B8"), rgb("#F6C58A"), 12, 212))
    pic.fill(rbox(600, 120, 556, 76, 40), with_alpha(rgb("#FFF4E2"), 0.7))
    highlight(pic, 420, 28, 300, 8, 0.4)
    return pic


def hand_point():
    """A pointing hand, fingertip at (84, 10) in its 200 x 260 frame."""
    pic = Picture(200, 260)
    skin, line = rgb("#FFD6B5"), rgb("#D98E68")
    finger = segment(84, 34, 84, 130, 24)
    fist = rbox(104, 160, 66, 54, 36)
    thumb = rotated(ellipse(54, 170, 22, 38), 54, 170, -30)
    hand = smooth(smooth(finger, fist, 16), thumb, 10)
    pic.outlined(hand, vgrad(shade(skin, 0.3), skin, 20, 220), line, 6)
    for y in (136, 166, 196):
        pic.fill(segment(132, y, 160, y, 3), with_alpha(line, 0.6))
    pic.fill(rbox(84, 40, 12, 10, 8), with_alpha(WHITE, 0.6))
    cuff = rbox(112, 236, 60, 20, 14)
    pic.outlined(cuff, rgb("#6FB7FF"), rgb("#3D7FCC"), 5)
    return pic


def toy_ball():
    pic = Picture(200, 200)
    soft_shadow(pic, 100, 186, 76, 12, 0.3)
    cols = [rgb("#FF6B6B"), rgb("#FFD93D"), rgb("#4D96FF"), rgb("#6BCB77")]

    def stripes(x, y):
        a = math.atan2(y - 80, x - 90) + math.pi
        return cols[int(a / (math.pi / 2)) % 4]

    ball = circle(100, 96, 82)
    pic.fill(ball.grow(6), rgb("#A34A5A"))
    pic.fill(ball, stripes)
    pic.fill(circle(90, 80, 16), WHITE)
    pic.fill(ball - circle(86, 78, 84), (0.3, 0.1, 0.2, 0.18))
    highlight(pic, 70, 48, 26, 12, 0.5)
    return pic


def toy_block():
    pic = Picture(200, 200)
    soft_shadow(pic, 100, 188, 84, 11, 0.3)
    top = polygon([(24, 52), (60, 18), (180, 18), (144, 52)]).grow(4)
    side = polygon([(144, 52), (180, 18), (180, 140), (144, 174)]).grow(4)
    front = rbox(84, 113, 60, 61, 8)
    pic.fill((top | side | front).grow(6), rgb("#2F5FA8"))
    pic.fill(top, rgb("#8CC2FF"))
    pic.fill(side, rgb("#3D7FD9"))
    pic.fill(front, vgrad(rgb("#6AAEFF"), rgb("#4D8FF0"), 52, 174))
    pic.fill(star(84, 114, 40, 18, 5).grow(4), rgb("#FFD93D"))
    pic.fill(star(84, 114, 40, 18, 5).grow(4) - star(84, 114, 40, 18, 5), rgb("#F0A500"))
    return pic


def toy_teddy():
    pic = Picture(220, 240)
    fur, line, light = rgb("#C98B5A"), rgb("#8A5634"), rgb("#F1CFA6")
    soft_shadow(pic, 110, 226, 90, 13, 0.3)
    body = ellipse(110, 168, 62, 56)
    legs = ellipse(70, 212, 26, 18) | ellipse(150, 212, 26, 18)
    arms = ellipse(50, 150, 20, 30) | ellipse(170, 150, 20, 30)
    pic.outlined(smooth(smooth(body, legs, 10), arms, 10), fur, line, 5)
    pic.fill(ellipse(110, 176, 36, 32), light)
    ears = circle(58, 36, 24) | circle(162, 36, 24)
    head = circle(110, 80, 62)
    pic.outlined(smooth(head, ears, 10), vgrad(shade(fur, 0.15), fur, 20, 140), line, 5)
    pic.fill(circle(58, 36, 12) | circle(162, 36, 12), light)
    pic.fill(ellipse(110, 100, 28, 21), light)
    pic.fill(ellipse(110, 91, 10, 7), INK)
    pic.fill(arc(102, 103, 8, 2.2) | arc(118, 103, 8, 2.2), INK)
    for cx in (86, 134):
        pic.fill(circle(cx, 70, 8), INK)
        pic.fill(circle(cx - 3, 67, 3), WHITE)
    pic.fill(rotated(ellipse(110, 128, 16, 8), 110, 128, 0), rgb("#FF6B8B"))
    pic.fill(polygon([(84, 120), (108, 128), (84, 138)]).grow(3) |
             polygon([(136, 120), (112, 128), (136, 138)]).grow(3), rgb("#FF6B8B"))
    return pic


# Fruits: one outline function per fruit, so the picture and its grey slot match exactly.

def apple_shape():
    body = smooth(circle(78, 112, 66), circle(124, 112, 66), 30)
    return body - circle(100, 38, 18)


def pear_shape():
    return smooth(ellipse(90, 158, 66, 56), ellipse(90, 82, 38, 46), 40)


def cherry_shape():
    return circle(56, 152, 40) | circle(128, 160, 40)


FRUITS = {
    "apple": ((200, 200), apple_shape, ("#FF7B6B", "#E8384F"), "#A3243A"),
    "pear": ((180, 230), pear_shape, ("#E4F27A", "#A9D13F"), "#6E9628"),
    "cherry": ((190, 210), cherry_shape, ("#FF6F8A", "#D61F4C"), "#8E1235"),
}


def fruit(kind):
    (w, h), shape_of, (c0, c1), line = FRUITS[kind]
    pic = Picture(w, h)
    shape = shape_of()
    if kind == "apple":
        pic.fill(segment(100, 46, 108, 14, 5), rgb("#7A4A2A"))
        pic.outlined(rotated(ellipse(130, 22, 24, 11), 130, 22, -20), rgb("#6BCB77"),
                     rgb("#3E8E4B"), 3)
    elif kind == "pear":
        pic.fill(segment(90, 40, 96, 8, 5), rgb("#7A4A2A"))
        pic.outlined(rotated(ellipse(118, 22, 20, 9), 118, 22, -25), rgb("#6BCB77"),
                     rgb("#3E8E4B"), 3)
    else:
        stems = polyline([(56, 116), (92, 30), (128, 124)], 4)
        pic.fill(stems, rgb("#6E8B3D"))
        pic.outlined(rotated(ellipse(112, 26, 24, 10), 112, 26, -15), rgb("#6BCB77"),
                     rgb("#3E8E4B"), 3)
    pic.outlined(shape, vgrad(rgb(c0), rgb(c1), shape.box[1], shape.box[3]), rgb(line), 5)
    x0, y0, x1, y1 = shape.box
    if kind == "cherry":
        highlight(pic, 42, 136, 12, 8, 0.55)
        highlight(pic, 114, 144, 12, 8, 0.55)
    else:
        highlight(pic, x0 + (x1 - x0) * 0.32, y0 + (y1 - y0) * 0.3, 18, 10, 0.5)
    return pic


def fruit_outline(kind):
    (w, h), shape_of, _, _ = FRUITS[kind]
    pic = Picture(w, h)
    shape = shape_of()
    pic.fill(shape.grow(5), rgb("#8A8F98", 0.85))
    pic.fill(shape, rgb("#C9CDD4", 0.75))
    return pic


def plate():
    pic = Picture(760, 520)
    soft_shadow(pic, 380, 470, 350, 44, 0.25)
    pic.fill(ellipse(380, 256, 364, 240), rgb("#9CC5E8"))
    pic.fill(ellipse(380, 252, 356, 232), vgrad(rgb("#FFFFFF"), rgb("#E6F1FB"), 20, 480))
    pic.fill(ellipse(380, 262, 270, 168), rgb("#D5E7F7"))
    pic.fill(ellipse(380, 266, 262, 160), vgrad(rgb("#F4F9FF"), rgb("#FFFFFF"), 100, 420))
    ring_ = (ellipse(380, 252, 326, 208) - ellipse(380, 252, 318, 200))
    pic.fill(ring_, rgb("#FFB3C7", 0.8))
    highlight(pic, 250, 90, 120, 24, 0.6)
    return pic


def bg_kitchen():
    w, h = 960, 540
    pic = Picture(w, h)
    pic.fill(rbox(w / 2, h / 2, w / 2 + 2, h / 2 + 2, 0),
             vgrad(rgb("#FFF3DA"), rgb("#FFDDB8"), 0, 400))
    for row in range(6):
        for col in range(13):
            x = col * 80 + (40 if row % 2 else 0)
            y = 30 + row * 64
            pic.fill(circle(x, y, 7), rgb("#FFC9A3", 0.35))
    # window with sky and a cloud
    pic.fill(rbox(190, 150, 130, 100, 26), rgb("#E8A672"))
    pic.fill(rbox(190, 150, 116, 86, 18), vgrad(rgb("#9ED8FF"), rgb("#D6F0FF"), 64, 236))
    cloud = smooth(smooth(circle(150, 160, 26), circle(182, 146, 32), 14), circle(216, 164, 24), 14)
    pic.fill(cloud, rgb("#FFFFFF", 0.95))
    pic.fill(circle(262, 104, 20), rgb("#FFE066"))
    pic.fill(segment(190, 64, 190, 236, 6) | segment(74, 150, 306, 150, 6), rgb("#E8A672"))
    pic.fill(rbox(190, 258, 150, 12, 8), rgb("#D98B55"))
    # shelf with jars
    pic.fill(rbox(740, 196, 160, 9, 6), rgb("#D98B55"))
    for x, c, hh in ((630, "#FF9EBB", 40), (700, "#8CE06A", 52), (772, "#7FD3FF", 34)):
        pic.fill(rbox(x, 186 - hh, 26, hh, 12), rgb(c, 0.85))
        pic.fill(rbox(x, 186 - 2 * hh - 4, 22, 8, 4), rgb("#E8A672"))
        pic.fill(rbox(x - 10, 186 - hh - 8, 5, hh * 0.5, 4), rgb("#FFFFFF", 0.4))
    pot = smooth(ellipse(846, 160, 34, 26), rbox(846, 140, 40, 6, 4), 6)
    pic.fill(pot, rgb("#FFB36B"))
    pic.fill(ellipse(846, 122, 14, 8), rgb("#8CE06A"))
    # counter
    pic.fill(rbox(w / 2, 470, w / 2 + 4, 74, 0), vgrad(rgb("#F0B27A"), rgb("#D98B55"), 396, 544))
    pic.fill(rbox(w / 2, 400, w / 2 + 4, 10, 6), rgb("#FFD3A6"))
    for x in range(60, w, 160):
        pic.fill(segment(x, 420, x, 540, 2), rgb("#C47A45", 0.5))
    return pic


def bg_garden():
    """Sky, clouds and green hills: the menu's backdrop. The top corners stay sky blue."""
    w, h = 960, 540
    pic = Picture(w, h)
    pic.fill(rbox(w / 2, h / 2, w / 2 + 2, h / 2 + 2, 0),
             vgrad(rgb("#8FD3FF"), rgb("#DDF3FF"), 0, 360))
    pic.fill(circle(820, 96, 52), rgb("#FFE066"))
    pic.fill(circle(820, 96, 72), rgb("#FFE066", 0.25), soft=10)
    for cx, cy, s in ((170, 110, 1.0), (560, 70, 0.7), (700, 190, 0.55)):
        puff = smooth(smooth(circle(cx - 50 * s, cy + 8 * s, 34 * s), circle(cx, cy - 10 * s, 46 * s),
                             16 * s), circle(cx + 52 * s, cy + 10 * s, 30 * s), 16 * s)
        pic.fill(puff | rbox(cx, cy + 24 * s, 84 * s, 20 * s, 20 * s), rgb("#FFFFFF", 0.95))
    pic.fill(ellipse(200, 560, 420, 190), vgrad(rgb("#A8E67A"), rgb("#7ACB5A"), 370, 560))
    pic.fill(ellipse(780, 580, 460, 200), vgrad(rgb("#B9EE8C"), rgb("#86D463"), 380, 580))
    pic.fill(rbox(w / 2, 520, w / 2 + 4, 30, 0), rgb("#7ACB5A"))
    for x, y, c in ((90, 450, "#FF9EBB"), (160, 480, "#FFE066"), (640, 470, "#FFFFFF"),
                    (720, 500, "#FF9EBB"), (860, 455, "#C9A2FF"), (400, 505, "#FFE066")):
        for k in range(5):
            a = k * 2 * math.pi / 5
            pic.fill(circle(x + 9 * math.cos(a), y + 9 * math.sin(a), 7), rgb(c))
        pic.fill(circle(x, y, 6), rgb("#FFB347"))
    return pic


def bubble():
    """A speech bubble, its tail at the lower left (about (70, 230) of 360 x 240)."""
    pic = Picture(360, 240)
    body = rbox(186, 100, 164, 88, 60) | polygon([(70, 150), (120, 170), (56, 232)]).grow(4)
    pic.fill(body.grow(5), rgb("#C9A2FF"))
    pic.fill(body, WHITE)
    return pic


# ---------------------------------------------------------------------------------------------

SPRITES = {
    "kitten_orange": lambda: kitten("kitten_orange", "orange"),
    "kitten_grey": lambda: kitten("kitten_grey", "grey"),
    "kitten_happy": lambda: kitten("kitten_happy", "orange", happy=True),
    "kitten_body": lambda: kitten_part("body"),
    "kitten_head": lambda: kitten_part("head"),
    "kitten_eyes_open": lambda: kitten_part("open"),
    "kitten_eyes_closed": lambda: kitten_part("closed"),
    "treat_fish": treat_fish,
    "treat_cookie": treat_cookie,
    "button_play": lambda: round_button("play"),
    "button_music": lambda: round_button("music"),
    "button_home": lambda: round_button("home"),
    "button_blank": button_blank,
    "bar_frame": bar_frame,
    "bar_fill": bar_fill,
    "check": check_mark,
    "sparkle": sparkle,
    "star": star_big,
    "shine": shine,
    "cover_black": cover_black,
    "drop_shadow": drop_shadow,
    "drop_outline": drop_outline,
    "tray_panel": tray_panel,
    "hand_point": hand_point,
    "toy_ball": toy_ball,
    "toy_block": toy_block,
    "toy_teddy": toy_teddy,
    "fruit_apple": lambda: fruit("apple"),
    "fruit_pear": lambda: fruit("pear"),
    "fruit_cherry": lambda: fruit("cherry"),
    "fruit_apple_outline": lambda: fruit_outline("apple"),
    "fruit_pear_outline": lambda: fruit_outline("pear"),
    "fruit_cherry_outline": lambda: fruit_outline("cherry"),
    "plate": plate,
    "bg_kitchen": bg_kitchen,
    "bg_garden": bg_garden,
    "bubble": bubble,
}


def write_sprites(sprites, *folder):
    """Draws `sprites` (name -> function giving a Picture) into content/sprites/<folder>, or into
    the folder of the first argument; further arguments pick the names to draw."""
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "content", "sprites",
                                                             *folder)
    names = sys.argv[2:] or list(sprites)
    os.makedirs(out, exist_ok=True)
    for name in names:
        sprites[name]().save(os.path.join(out, name + ".png"))
        print(name)


def main():
    write_sprites(SPRITES)


if __name__ == "__main__":
    main()
