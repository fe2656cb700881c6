#!/usr/bin/env python3
"""Draws the sprites of the catching and cutting games (tooth brushing, germ catching, fruit
collecting, fruit slicing, car runner) into content/sprites/catching/, with the shape helpers of
tools/make_sprites.py. Deterministic: re-running it rewrites the same bytes.

    python3 tools/make_sprites_catching.py [content/sprites/catching] [names...]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_sprites import (INK, WHITE, Picture, circle, ellipse, highlight, polygon, polyline,  # noqa: E402
                          rbox, rgb, ring, rotated, segment, shade, smooth, soft_shadow, star,
                          vgrad, with_alpha, FRUITS, fruit)
from make_sprites import write_sprites  # noqa: E402


def face(pic, cx, cy, s, smile=True):
    """Two shiny eyes and a smile: what makes a germ or a car friendly."""
    for dx in (-1, 1):
        pic.fill(ellipse(cx + dx * 18 * s, cy, 10 * s, 13 * s), WHITE)
        pic.fill(circle(cx + dx * 18 * s + 2 * s, cy + 2 * s, 6 * s), INK)
        pic.fill(circle(cx + dx * 18 * s + 4 * s, cy - 2 * s, 2.2 * s), WHITE)
    if smile:
        pic.fill(segment(cx - 12 * s, cy + 20 * s, cx, cy + 26 * s, 3 * s) |
                 segment(cx, cy + 26 * s, cx + 12 * s, cy + 20 * s, 3 * s), INK)


def bg_bathroom():
    w, h = 960, 540
    pic = Picture(w, h)
    pic.fill(rbox(w / 2, h / 2, w / 2 + 2, h / 2 + 2, 0), vgrad(rgb("#CFF3FF"), rgb("#A8E4F7"), 0, 400))
    for row in range(7):
        for col in range(13):
            pic.fill(rbox(col * 80 + 40, row * 64 + 32, 36, 28, 8), rgb("#FFFFFF", 0.28))
    pic.fill(rbox(w / 2, 480, w / 2 + 4, 64, 0), vgrad(rgb("#9AD0E8"), rgb("#7CB8D6"), 416, 544))
    for x, y, r in ((120, 90, 22), (850, 140, 30), (760, 60, 16), (60, 300, 18), (900, 330, 20)):
        pic.fill(circle(x, y, r), rgb("#FFFFFF", 0.55))
        highlight(pic, x - r * 0.35, y - r * 0.35, r * 0.3, r * 0.2, 0.7)
    return pic


def teeth():
    """A big smiling mouth: pink gums and eight white teeth, to brush."""
    pic = Picture(900, 420)
    pic.fill(ellipse(450, 210, 440, 200), rgb("#C8385A"))
    pic.fill(ellipse(450, 210, 410, 176), rgb("#7A1F3A"))
    pic.fill(ellipse(450, 300, 230, 70), rgb("#FF8FA8"))
    for row, y in ((0, 118), (1, 300)):
        for i in range(4):
            x = 210 + i * 160
            shape = rbox(x, y, 66, 64, 34)
            pic.outlined(shape, vgrad(rgb("#FFFFFF"), rgb("#F0F4F8"), y - 64, y + 64), rgb("#D7DEE8"), 4)
            highlight(pic, x - 26, y - 30, 16, 10, 0.6)
    return pic


def spot():
    pic = Picture(120, 120)
    blob = smooth(smooth(circle(50, 56, 34), circle(76, 50, 26), 14), circle(62, 80, 24), 14)
    pic.fill(blob, rgb("#8DAA3A"))
    for x, y, r in ((44, 50, 7), (72, 64, 6), (60, 38, 5)):
        pic.fill(circle(x, y, r), rgb("#6B8A22"))
    return pic


def toothbrush():
    pic = Picture(420, 140)
    pic.outlined(rbox(250, 84, 160, 22, 20), vgrad(rgb("#7FD3FF"), rgb("#3C9EE0"), 62, 106), rgb("#2C78B0"), 4)
    pic.fill(rbox(330, 84, 40, 10, 8), rgb("#FFFFFF", 0.5))
    pic.outlined(rbox(80, 84, 70, 16, 12), rgb("#3C9EE0"), rgb("#2C78B0"), 4)
    for i in range(7):
        x = 28 + i * 17
        c = "#FFFFFF" if i % 2 else "#B8ECFF"
        pic.fill(rbox(x, 44, 7, 30, 5), rgb(c))
    pic.fill(ellipse(130, 22, 44, 16), rgb("#FFFFFF", 0.95))  # a dab of paste
    return pic


def germ(name):
    body, line = {"germ_green": ("#8CE06A", "#4FA83A"), "germ_purple": ("#C9A2FF", "#8A5BD6")}[name]
    pic = Picture(180, 180)
    for k in range(8):
        a = k * math.pi / 4
        pic.fill(segment(90, 90, 90 + 78 * math.cos(a), 90 + 78 * math.sin(a), 5), rgb(line))
        pic.fill(circle(90 + 80 * math.cos(a), 90 + 80 * math.sin(a), 9), rgb(line))
    pic.outlined(circle(90, 90, 58), vgrad(rgb(body), rgb(line), 30, 150), rgb(line), 4)
    highlight(pic, 70, 62, 16, 10, 0.5)
    face(pic, 90, 84, 1.2)
    return pic


def catch_ring():
    """The catching cursor under the finger: a soft glowing ring."""
    pic = Picture(160, 160)
    pic.fill(ring(80, 80, 64, 12), rgb("#FFFFFF", 0.85))
    pic.fill(ring(80, 80, 64, 22), rgb("#FFE066", 0.35), soft=4)
    return pic


def clock():
    pic = Picture(200, 200)
    pic.outlined(circle(100, 108, 84), rgb("#FFFFFF"), rgb("#FF7B6B"), 10)
    for k in range(12):
        a = k * math.pi / 6
        pic.fill(circle(100 + 66 * math.cos(a), 108 + 66 * math.sin(a), 5), rgb("#FFB3C7"))
    pic.fill(segment(100, 108, 100, 60, 6) | segment(100, 108, 136, 108, 6), INK)
    pic.fill(circle(100, 108, 9), rgb("#FF7B6B"))
    pic.fill(circle(52, 28, 22) | circle(148, 28, 22), rgb("#FF7B6B"))
    return pic


def bomb():
    pic = Picture(180, 200)
    pic.fill(segment(118, 52, 146, 22, 5), rgb("#C47A45"))
    pic.fill(star(150, 18, 18, 8, 5), rgb("#FFD23F"))
    pic.outlined(rbox(112, 60, 22, 16, 6), rgb("#6A6F7A"), rgb("#3F434B"), 3)
    pic.outlined(circle(88, 118, 72), vgrad(rgb("#6A6F7A"), rgb("#2F3238"), 46, 190), rgb("#22252A"), 4)
    highlight(pic, 62, 88, 20, 12, 0.45)
    return pic


def basket():
    pic = Picture(360, 240)
    soft_shadow(pic, 180, 226, 160, 12, 0.25)
    body = polygon([(20, 70), (340, 70), (300, 222), (60, 222)])
    pic.outlined(body, vgrad(rgb("#F0B27A"), rgb("#C47A45"), 70, 222), rgb("#8E5530"), 5)
    for y in (110, 150, 190):
        pic.fill(segment(40, y, 320, y, 4), rgb("#A8683C", 0.7))
    for x in range(70, 320, 50):
        pic.fill(segment(x, 76, x - (x - 180) * 0.12, 216, 4), rgb("#A8683C", 0.7))
    pic.outlined(rbox(180, 70, 172, 14, 12), rgb("#E09A62"), rgb("#8E5530"), 4)
    return pic


def glow(kind):
    """A goal fruit in its glow form: the same fruit with a warm halo."""
    base = fruit(kind)
    (w, h) = FRUITS[kind][0]
    pic = Picture(w, h)
    pic.fill(ellipse(w / 2, h / 2 + 8, w / 2 - 4, h / 2 - 12), rgb("#FFE066", 0.55), soft=14)
    for i in range(0, len(pic.px), 4):
        a = base.px[i + 3]
        if a > 0:
            k = 1 - a
            for c in range(3):
                pic.px[i + c] = base.px[i + c] + pic.px[i + c] * k
            pic.px[i + 3] = a + pic.px[i + 3] * k
    return pic


def fruit_orange():
    pic = Picture(200, 200)
    pic.fill(segment(100, 40, 104, 14, 5), rgb("#7A4A2A"))
    pic.outlined(rotated(ellipse(128, 22, 22, 10), 128, 22, -20), rgb("#6BCB77"), rgb("#3E8E4B"), 3)
    pic.outlined(circle(100, 114, 78), vgrad(rgb("#FFC35A"), rgb("#FF8A1F"), 36, 192), rgb("#C85F10"), 5)
    for x, y in ((70, 100), (120, 140), (90, 160), (140, 96), (60, 140)):
        pic.fill(circle(x, y, 3), rgb("#E07A15", 0.6))
    highlight(pic, 70, 76, 20, 11, 0.5)
    return pic


def fruit_banana():
    pic = Picture(220, 200)
    arc_ = smooth(rotated(ellipse(110, 110, 90, 34), 110, 110, -30), circle(110, 128, 10), 4)
    inner = rotated(ellipse(124, 86, 86, 30), 124, 86, -30)
    shape = arc_ - inner
    pic.outlined(shape, vgrad(rgb("#FFF08A"), rgb("#FFD23F"), 60, 180), rgb("#C9A021"), 5)
    pic.fill(circle(42, 168, 7) | circle(194, 56, 7), rgb("#7A5A2A"))
    return pic


def fruit_plum():
    pic = Picture(180, 200)
    pic.fill(segment(90, 40, 96, 12, 5), rgb("#7A4A2A"))
    pic.outlined(ellipse(90, 118, 72, 78), vgrad(rgb("#C9A2FF"), rgb("#7A4FC9"), 40, 196), rgb("#55308F"), 5)
    highlight(pic, 64, 84, 16, 10, 0.5)
    return pic


def road():
    """One stretch of road seen from above, 640 x 1080: grass, kerbs and centre dashes."""
    w, h = 320, 540
    pic = Picture(w, h)
    pic.fill(rbox(w / 2, h / 2, w / 2 + 2, h / 2 + 2, 0), rgb("#86D463"))
    pic.fill(rbox(w / 2, h / 2, 130, h / 2 + 2, 0), rgb("#8E98A6"))
    for side in (28, 292):
        for k in range(10):
            c = "#FFFFFF" if k % 2 else "#FF6B6B"
            pic.fill(rbox(side, k * 54 + 27, 6, 27, 0), rgb(c))
    for k in range(5):
        pic.fill(rbox(w / 2, k * 108 + 54, 6, 30, 4), rgb("#FFFFFF", 0.9))
    for x, y in ((10, 80), (312, 220), (8, 400), (314, 470)):
        pic.fill(circle(x, y, 8), rgb("#FFE066"))
    return pic


def car():
    """A small red car from above, nose up, with a kitten at the wheel."""
    pic = Picture(180, 280)
    soft_shadow(pic, 90, 150, 80, 126, 0.25)
    for x, y in ((24, 70), (156, 70), (24, 214), (156, 214)):
        pic.fill(rbox(x, y, 14, 26, 8), rgb("#3B2A3F"))
    pic.outlined(rbox(90, 142, 70, 124, 44), vgrad(rgb("#FF7B6B"), rgb("#E8384F"), 18, 266), rgb("#A3243A"), 5)
    pic.fill(rbox(90, 96, 52, 22, 12), rgb("#BFE9FF"))
    pic.fill(circle(90, 160, 36), rgb("#FFB36B"))  # the kitten's head
    pic.fill(polygon([(60, 140), (66, 112), (82, 132)]) | polygon([(120, 140), (114, 112), (98, 132)]),
             rgb("#FFB36B"))
    face(pic, 90, 154, 0.8)
    pic.fill(circle(52, 30, 10) | circle(128, 30, 10), rgb("#FFE066"))
    return pic


def barrier():
    pic = Picture(200, 120)
    for x in (30, 170):
        pic.fill(rbox(x, 80, 8, 36, 3), rgb("#8E98A6"))
    bar_ = rbox(100, 52, 92, 26, 10)
    pic.outlined(bar_, rgb("#FFFFFF"), rgb("#A3243A"), 4)
    for k in range(5):
        x = 24 + k * 38
        pic.fill(polygon([(x, 28), (x + 18, 28), (x + 6, 76), (x - 12, 76)]) & bar_, rgb("#FF4F5E"))
    return pic


def swamp():
    pic = Picture(200, 120)
    blob = smooth(smooth(ellipse(80, 64, 64, 38), ellipse(128, 60, 60, 34), 20), ellipse(100, 80, 70, 26), 16)
    pic.fill(blob.grow(4), rgb("#6B4A2A"))
    pic.fill(blob, vgrad(rgb("#8A6A3A"), rgb("#6B4A2A"), 24, 104))
    for x, y, r in ((70, 56, 8), (120, 70, 6), (140, 48, 5)):
        pic.fill(ring(x, y, r, 2.5), rgb("#B89A6A", 0.8))
    return pic


def slice_cursor():
    """The blade cursor: a bright little star under the finger."""
    pic = Picture(120, 120)
    pic.fill(circle(60, 60, 40), rgb("#FFFFFF", 0.35), soft=10)
    pic.fill(star(60, 60, 34, 14, 4), rgb("#FFFFFF"))
    return pic


def boom():
    pic = Picture(260, 260)
    pic.fill(star(130, 130, 122, 70, 10), rgb("#FFB347"))
    pic.fill(star(130, 130, 84, 48, 8, 0.2), rgb("#FFE066"))
    pic.fill(circle(130, 130, 34), rgb("#FFFFFF"))
    return pic


def pop():
    pic = Picture(200, 200)
    for k in range(8):
        a = k * math.pi / 4
        pic.fill(segment(100 + 40 * math.cos(a), 100 + 40 * math.sin(a),
                         100 + 86 * math.cos(a), 100 + 86 * math.sin(a), 8), rgb("#FFE066"))
    pic.fill(ring(100, 100, 30, 6), rgb("#FFFFFF"))
    return pic


def arrow():
    """A fat friendly arrow pointing right (turned for the other side)."""
    pic = Picture(160, 120)
    shape = polygon([(10, 40), (90, 40), (90, 10), (150, 60), (90, 110), (90, 80), (10, 80)])
    pic.outlined(shape, rgb("#FFE066"), rgb("#F08C00"), 5)
    return pic


def basket_wide():
    """A long low wicker basket along the bottom of the slicing screen."""
    pic = Picture(960, 160)
    body = polygon([(8, 40), (952, 40), (920, 154), (40, 154)])
    pic.outlined(body, vgrad(rgb("#F0B27A"), rgb("#C47A45"), 40, 154), rgb("#8E5530"), 5)
    for y in (76, 112):
        pic.fill(segment(30, y, 930, y, 4), rgb("#A8683C", 0.7))
    for x in range(60, 940, 60):
        pic.fill(segment(x, 46, x, 150, 4), rgb("#A8683C", 0.7))
    pic.outlined(rbox(480, 40, 474, 12, 10), rgb("#E09A62"), rgb("#8E5530"), 4)
    return pic


def bg_kitchen_wall():
    """A calm wooden kitchen wall behind the slicing game."""
    w, h = 960, 540
    pic = Picture(w, h)
    pic.fill(rbox(w / 2, h / 2, w / 2 + 2, h / 2 + 2, 0), vgrad(rgb("#FFE3C2"), rgb("#F5C89A"), 0, 540))
    for x in range(0, w + 1, 120):
        pic.fill(segment(x, 0, x, h, 3), rgb("#E8B27F", 0.6))
    for x, y in ((100, 90), (860, 120), (500, 60)):
        pic.fill(circle(x, y, 26), rgb("#FFFFFF", 0.35))
    return pic


SPRITES = {
    "arrow": arrow,
    "basket_wide": basket_wide,
    "bg_kitchen_wall": bg_kitchen_wall,
    "bg_bathroom": bg_bathroom,
    "teeth": teeth,
    "spot": spot,
    "toothbrush": toothbrush,
    "germ_green": lambda: germ("germ_green"),
    "germ_purple": lambda: germ("germ_purple"),
    "catch_ring": catch_ring,
    "clock": clock,
    "bomb": bomb,
    "basket": basket,
    "fruit_apple_glow": lambda: glow("apple"),
    "fruit_pear_glow": lambda: glow("pear"),
    "fruit_cherry_glow": lambda: glow("cherry"),
    "fruit_orange": fruit_orange,
    "fruit_banana": fruit_banana,
    "fruit_plum": fruit_plum,
    "road": road,
    "car": car,
    "barrier": barrier,
    "swamp": swamp,
    "slice_cursor": slice_cursor,
    "boom": boom,
    "pop": pop,
}


def main():
    write_sprites(SPRITES, "catching")


if __name__ == "__main__":
    main()
