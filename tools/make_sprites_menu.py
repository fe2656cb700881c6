#!/usr/bin/env python3
"""Draws the main menu's pictures into content/sprites/menu/: the game-button tile and one icon
per game, the language flags and panel, the music switch, the row arrows, the title plaque and
the loading bar's shine. Uses the shape and picture helpers of make_sprites.py; deterministic, so
re-running it leaves the files unchanged.

    python3 tools/make_sprites_menu.py [content/sprites/menu]      # all
    python3 tools/make_sprites_menu.py OUT icon_fishing ...         # only the named ones
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_sprites import (INK, WHITE, Picture, arc, circle, ellipse, highlight, mirrored,  # noqa
                          polygon, polyline, rbox, rgb, ring, rotated, segment, shade, smooth,
                          soft_shadow, star, union, vgrad, with_alpha)
from make_sprites import write_sprites  # noqa: E402

ICON = 200


def mark(pic, shape, color, line, width=5):
    pic.outlined(shape, color, line, width)


# ---------------------------------------------------------------------------------------------
# Buttons and panels


def tile():
    """A white rounded square: each game button tints it with its own colour."""
    pic = Picture(300, 300)
    soft_shadow(pic, 150, 282, 132, 16, 0.3)
    pic.fill(rbox(150, 146, 136, 136, 56), rgb("#D8D8E0"))
    pic.fill(rbox(150, 142, 128, 128, 50), vgrad(rgb("#FFFFFF"), rgb("#E6E6EE"), 20, 270))
    highlight(pic, 118, 48, 84, 14, 0.6)
    return pic


def lang_bg(top, bottom):
    pic = Picture(220, 220)
    line = shade(rgb(bottom), -0.35)
    soft_shadow(pic, 110, 204, 92, 12, 0.3)
    pic.fill(rbox(110, 106, 100, 100, 40), line)
    pic.fill(rbox(110, 102, 94, 94, 36), vgrad(rgb(top), rgb(bottom), 10, 196))
    highlight(pic, 84, 34, 56, 10, 0.45)
    return pic


def flag(kind):
    """A flag of 168 x 112 in the middle of a square picture, so a square button can show it."""
    pic = Picture(200, 200)
    cx, cy = 100, 100
    body = rbox(cx, cy, 84, 56, 14)
    x0, x1, y0, y1 = cx - 84, cx + 84, cy - 56, cy + 56

    def bands(colors, vertical):
        n = len(colors)

        def f(x, y):
            t = (x - x0) / (x1 - x0) if vertical else (y - y0) / (y1 - y0)
            return rgb(colors[max(0, min(n - 1, int(t * n)))])
        return f

    soft_shadow(pic, cx, y1 + 14, 80, 10, 0.3)
    pic.fill(body.grow(5), rgb("#FFFFFF"))
    if kind == "ru":
        pic.fill(body, bands(["#FFFFFF", "#1F5BD8", "#E3262E"], False))
    elif kind == "de":
        pic.fill(body, bands(["#2B2B2B", "#E3262E", "#FFCE1F"], False))
    elif kind == "it":
        pic.fill(body, bands(["#1FA64A", "#FFFFFF", "#E3262E"], True))
    elif kind == "sp":
        def spain(x, y):
            t = (y - y0) / (y1 - y0)
            return rgb("#FFC61F") if 0.25 <= t < 0.75 else rgb("#D9202A")
        pic.fill(body, spain)
    else:
        pic.fill(body, rgb("#1F3E9C"))
        for a in (math.atan2(112, 168), -math.atan2(112, 168)):
            d = math.degrees(a)
            pic.fill(rotated(rbox(cx, cy, 110, 12, 0), cx, cy, d) & body, WHITE)
            pic.fill(rotated(rbox(cx, cy, 110, 5, 0), cx, cy, d) & body, rgb("#E3262E"))
        pic.fill((rbox(cx, cy, 90, 18, 0) | rbox(cx, cy, 18, 60, 0)) & body, WHITE)
        pic.fill((rbox(cx, cy, 90, 10, 0) | rbox(cx, cy, 10, 60, 0)) & body, rgb("#E3262E"))
    pic.fill(body - rbox(cx, cy - 4, 84, 56, 14), (0.2, 0.1, 0.2, 0.15))
    highlight(pic, cx - 30, y0 + 14, 40, 6, 0.35)
    return pic


def music(on):
    pic = Picture(220, 220)
    top, bottom = ("#C9A2FF", "#8F5CF0") if on else ("#D6D6DE", "#9A9AAE")
    line = shade(rgb(bottom), -0.35)
    soft_shadow(pic, 110, 200, 90, 14, 0.3)
    pic.fill(circle(110, 108, 96), line)
    pic.fill(circle(110, 104, 90), vgrad(rgb(top), rgb(bottom), 14, 194))
    highlight(pic, 86, 50, 42, 18, 0.45)
    note = (ellipse(80, 146, 21, 16) | ellipse(138, 134, 21, 16)
            | segment(97, 145, 97, 66, 7) | segment(155, 133, 155, 54, 7)
            | polygon([(90, 60), (162, 46), (162, 70), (90, 84)]))
    pic.fill(note.grow(4), with_alpha(line, 0.35), soft=4)
    pic.fill(note, WHITE)
    if not on:
        slash = segment(52, 52, 168, 160, 11)
        pic.fill(slash.grow(4), WHITE)
        pic.fill(slash, rgb("#F0435A"))
    return pic


def arrow(right):
    pic = Picture(160, 200)
    soft_shadow(pic, 80, 186, 60, 10, 0.3)
    pts = [(40, 24), (130, 100), (40, 176)]
    shape = polygon(pts).grow(16)
    if not right:
        shape = mirrored(shape, 80)
    pic.fill(shape.grow(6), rgb("#D9552F"))
    pic.fill(shape, vgrad(rgb("#FFC36B"), rgb("#FF7A45"), 10, 190))
    highlight(pic, 70, 50, 24, 10, 0.45)
    return pic


def close_button():
    pic = Picture(160, 160)
    soft_shadow(pic, 80, 146, 62, 10, 0.3)
    pic.fill(circle(80, 78, 68), rgb("#B8283C"))
    pic.fill(circle(80, 74, 62), vgrad(rgb("#FF8A8A"), rgb("#F0435A"), 12, 136))
    cross = segment(52, 46, 108, 102, 10) | segment(108, 46, 52, 102, 10)
    pic.fill(cross, WHITE)
    return pic


def board(w, h, fill_top, fill_bottom, line):
    pic = Picture(w, h)
    r = min(w, h) * 0.22
    soft_shadow(pic, w / 2, h - 14, w / 2 - 20, 12, 0.25)
    pic.fill(rbox(w / 2, h / 2 - 4, w / 2 - 6, h / 2 - 12, r), rgb(line))
    pic.fill(rbox(w / 2, h / 2 - 8, w / 2 - 16, h / 2 - 22, r - 10),
             vgrad(rgb(fill_top), rgb(fill_bottom), 16, h - 30))
    highlight(pic, w * 0.38, h * 0.2, w * 0.3, 8, 0.5)
    return pic


def bar_shine():
    pic = Picture(120, 52)
    pic.fill(rotated(rbox(60, 26, 14, 40, 10), 60, 26, 20), with_alpha(WHITE, 0.75), soft=8)
    return pic


# ---------------------------------------------------------------------------------------------
# Game icons, 200 x 200: one clear object each.


def icon_demo():  # a kitten's paw
    pic = Picture(ICON, ICON)
    fur, line, pad = rgb("#FFA94D"), rgb("#D9731F"), rgb("#FF9EBB")
    pic.outlined(ellipse(100, 124, 58, 50), fur, line, 6)
    for cx, cy in ((48, 70), (82, 44), (118, 44), (152, 70)):
        pic.outlined(ellipse(cx, cy, 22, 26), fur, line, 5)
        pic.fill(ellipse(cx, cy + 4, 11, 13), pad)
    pic.fill(ellipse(100, 132, 32, 26), pad)
    return pic


def icon_tidyup():  # a toy box with a ball
    pic = Picture(ICON, ICON)
    pic.outlined(circle(100, 70, 40), vgrad(rgb("#FF6B6B"), rgb("#E8384F"), 30, 110),
                 rgb("#A3243A"), 5)
    pic.fill(segment(64, 70, 136, 70, 6), rgb("#FFD93D"))
    highlight(pic, 86, 50, 12, 7, 0.6)
    box = polygon([(28, 100), (172, 100), (160, 180), (40, 180)]).grow(4)
    pic.outlined(box, vgrad(rgb("#6AAEFF"), rgb("#3D7FD9"), 100, 180), rgb("#2F5FA8"), 6)
    pic.fill(rbox(100, 104, 78, 8, 4), rgb("#8CC2FF"))
    pic.fill(star(100, 142, 20, 9, 5), rgb("#FFD93D"))
    return pic


def icon_hint():  # a pointing finger over a cherry
    pic = Picture(ICON, ICON)
    for cx in (70, 120):
        pic.outlined(circle(cx, 140, 30), vgrad(rgb("#FF6F8A"), rgb("#D61F4C"), 110, 170),
                     rgb("#8E1235"), 5)
    pic.fill(polyline([(70, 112), (100, 56), (120, 112)], 4), rgb("#6E8B3D"))
    hand = rotated(smooth(rbox(150, 70, 20, 36, 18), rbox(150, 34, 9, 30, 9), 10), 150, 70, -30)
    pic.outlined(hand, rgb("#FFE0C2"), rgb("#C98B5A"), 5)
    return pic


def icon_checklist():  # a clipboard with ticks
    pic = Picture(ICON, ICON)
    pic.outlined(rbox(100, 108, 66, 80, 14), rgb("#C98B5A"), rgb("#8A5634"), 5)
    pic.fill(rbox(100, 112, 54, 66, 8), WHITE)
    pic.outlined(rbox(100, 30, 28, 12, 6), rgb("#B9C6DA"), rgb("#7787A3"), 4)
    for i, y in enumerate((76, 112, 148)):
        pic.fill(polyline([(62, y), (72, y + 10), (90, y - 10)], 5), rgb("#2FB45A"))
        pic.fill(segment(102, y, 138, y, 5), rgb("#B9C6DA"))
    return pic


def icon_playground():  # a slide
    pic = Picture(ICON, ICON)
    pic.fill(segment(40, 180, 40, 50, 8) | segment(80, 180, 80, 50, 8), rgb("#3D7FD9"))
    for y in (80, 110, 140):
        pic.fill(segment(40, y, 80, y, 5), rgb("#3D7FD9"))
    slide = polyline([(80, 52), (120, 60), (160, 150), (184, 168)], 13)
    pic.outlined(slide, rgb("#FFD93D"), rgb("#F0A500"), 5)
    pic.outlined(rbox(60, 46, 30, 10, 5), rgb("#FF6B6B"), rgb("#A3243A"), 4)
    return pic


def icon_feeding():  # a bowl with a fish
    pic = Picture(ICON, ICON)
    fish = smooth(ellipse(92, 74, 46, 28), polygon([(130, 74), (166, 48), (160, 74),
                                                     (166, 100)]).grow(4), 12)
    pic.outlined(fish, rgb("#FFC451"), rgb("#D98A12"), 5)
    pic.fill(circle(68, 68, 6), INK)
    bowl = ellipse(100, 124, 80, 20) | (ellipse(100, 124, 80, 60) & rbox(100, 160, 90, 36, 0))
    pic.outlined(bowl, vgrad(rgb("#FF8FB1"), rgb("#E8457A"), 110, 184), rgb("#A32857"), 6)
    pic.fill(ellipse(100, 124, 68, 12), rgb("#FFD3E2"))
    return pic


def icon_lollipop():
    pic = Picture(ICON, ICON)
    pic.fill(segment(100, 110, 100, 188, 8), rgb("#F2E6D8"))
    cols = [rgb("#FF6B9B"), rgb("#FFFFFF")]

    def swirl(x, y):
        a = math.atan2(y - 72, x - 100)
        r = math.hypot(x - 100, y - 72)
        return cols[int((a / math.pi + r / 18) * 2) % 2]

    pic.outlined(circle(100, 72, 58), swirl, rgb("#C2306A"), 6)
    highlight(pic, 80, 44, 18, 9, 0.6)
    return pic


def icon_decorating():  # a cake with a cherry
    pic = Picture(ICON, ICON)
    pic.outlined(rbox(100, 142, 76, 38, 14), vgrad(rgb("#F8CB8A"), rgb("#E9A254"), 104, 180),
                 rgb("#B97533"), 5)
    icing = rbox(100, 106, 78, 16, 14) | circle(46, 122, 12) | circle(82, 126, 12) | \
        circle(118, 124, 12) | circle(154, 122, 12)
    pic.outlined(icing, rgb("#FFB3CF"), rgb("#D9679E"), 4)
    pic.outlined(circle(100, 72, 20), rgb("#E8384F"), rgb("#A3243A"), 4)
    pic.fill(segment(104, 54, 118, 30, 3), rgb("#6E8B3D"))
    for x, c in ((52, "#4D96FF"), (84, "#FFD93D"), (124, "#6BCB77"), (150, "#4D96FF")):
        pic.fill(rbox(x, 150, 5, 3, 2), rgb(c))
    return pic


def icon_wallpainting():  # a paint roller
    pic = Picture(ICON, ICON)
    pic.outlined(rbox(96, 56, 74, 28, 14), vgrad(rgb("#7FD3FF"), rgb("#3A9BE8"), 28, 84),
                 rgb("#1F5B9C"), 5)
    pic.fill(polyline([(170, 56), (184, 56), (184, 104), (100, 112), (100, 130)], 6),
             rgb("#8A8AA0"))
    pic.outlined(rbox(100, 160, 14, 32, 8), rgb("#FF7A45"), rgb("#B8402A"), 4)
    pic.fill(rbox(60, 98, 26, 10, 8) | circle(44, 116, 8), rgb("#7FD3FF", 0.8))
    return pic


def icon_toothbrush():
    pic = Picture(ICON, ICON)
    turn = -30

    def r(shape):
        return rotated(shape, 100, 100, turn)

    pic.outlined(r(rbox(116, 110, 70, 12, 11)), vgrad(rgb("#7FD3FF"), rgb("#3A9BE8"), 40, 160),
                 rgb("#1F5B9C"), 5)
    pic.outlined(r(rbox(44, 110, 26, 10, 8)), rgb("#3A9BE8"), rgb("#1F5B9C"), 4)
    bristles = r(rbox(44, 84, 24, 14, 4))
    pic.fill(bristles.grow(3), rgb("#9AB8D8"))
    pic.fill(bristles, WHITE)
    for cx, cy, rad in ((40, 42, 12), (66, 26, 8), (20, 30, 7)):
        pic.outlined(circle(cx, cy, rad), rgb("#FFFFFF"), rgb("#9AB8D8"), 3)
    return pic


def icon_germ():
    pic = Picture(ICON, ICON)
    body = circle(100, 104, 56)
    for i in range(8):
        a = i * math.pi / 4
        body = body | circle(100 + 62 * math.cos(a), 104 + 62 * math.sin(a), 14)
    pic.outlined(body, vgrad(rgb("#A6F07A"), rgb("#4DBE3A"), 40, 170), rgb("#2E7D32"), 6)
    for cx in (80, 120):
        pic.fill(circle(cx, 94, 14), WHITE)
        pic.fill(circle(cx + 3, 97, 7), INK)
    pic.fill(arc(100, 120, 18, 3.5), INK)
    return pic


def icon_fishing():  # a fish on a hook
    pic = Picture(ICON, ICON)
    pic.fill(segment(100, 0, 100, 70, 3), rgb("#5A5A6E"))
    pic.fill(arc(112, 70, 12, 4, below=True) | segment(100, 62, 100, 70, 4), rgb("#8A8AA0"))
    fish = smooth(ellipse(90, 130, 58, 36), polygon([(138, 130), (186, 96), (176, 130),
                                                      (186, 164)]).grow(5), 14)
    pic.outlined(fish, vgrad(rgb("#7FD3FF"), rgb("#3A9BE8"), 94, 166), rgb("#1F5B9C"), 5)
    pic.fill(circle(62, 122, 8), INK)
    pic.fill(circle(60, 119, 3), WHITE)
    for cx in (96, 118):
        pic.fill(arc(cx, 126, 12, 2.6), with_alpha(rgb("#1F5B9C"), 0.5))
    return pic


def icon_dressing():  # a t-shirt
    pic = Picture(ICON, ICON)
    shirt = polygon([(62, 34), (82, 34), (100, 50), (118, 34), (138, 34), (184, 72), (160, 100),
                     (144, 88), (144, 176), (56, 176), (56, 88), (40, 100), (16, 72)]).grow(4)
    pic.outlined(shirt, vgrad(rgb("#FF8FB1"), rgb("#E8457A"), 30, 180), rgb("#A32857"), 5)
    pic.fill(star(100, 120, 24, 10, 5), rgb("#FFD93D"))
    return pic


def icon_collecting():  # a basket of fruit
    pic = Picture(ICON, ICON)
    pic.outlined(circle(74, 92, 26), rgb("#E8384F"), rgb("#A3243A"), 4)
    pic.outlined(circle(122, 88, 26), rgb("#FFB238"), rgb("#D98A12"), 4)
    pic.outlined(circle(98, 74, 22), rgb("#A9D13F"), rgb("#6E9628"), 4)
    basket = polygon([(24, 104), (176, 104), (156, 180), (44, 180)]).grow(4)

    def weave(x, y):
        return rgb("#D9A05B") if (int(x / 14) + int(y / 14)) % 2 else rgb("#C2843F")

    pic.outlined(basket, weave, rgb("#8A5634"), 5)
    pic.fill(rbox(100, 104, 80, 7, 5), rgb("#8A5634"))
    return pic


def icon_hide():  # a bush with peeking eyes
    pic = Picture(ICON, ICON)
    bush = union(circle(60, 120, 44), circle(100, 92, 52), circle(144, 120, 44),
                 rbox(100, 150, 84, 30, 20))
    pic.outlined(bush, vgrad(rgb("#8CE06A"), rgb("#3DB24A"), 40, 180), rgb("#2E7D32"), 6)
    for cx in (82, 122):
        pic.fill(ellipse(cx, 112, 15, 18), WHITE)
        pic.fill(circle(cx + 2, 116, 8), INK)
    for cx, cy in ((64, 80), (148, 96)):
        pic.fill(polygon([(cx - 14, cy + 10), (cx, cy - 16), (cx + 14, cy + 10)]).grow(3),
                 rgb("#FFA94D"))
    return pic


def icon_wires():  # a plug
    pic = Picture(ICON, ICON)
    pic.fill(polyline([(100, 140), (100, 168), (60, 184), (20, 176)], 8), rgb("#4D96FF"))
    pic.outlined(rbox(100, 100, 50, 44, 16), vgrad(rgb("#FFD93D"), rgb("#F0A500"), 56, 144),
                 rgb("#B87A00"), 5)
    for x in (80, 120):
        pic.outlined(rbox(x, 36, 8, 22, 4), rgb("#D6D6DE"), rgb("#8A8AA0"), 3)
    pic.fill(circle(100, 100, 12), rgb("#B87A00"))
    return pic


def icon_linedrawing():  # a pencil finishing a dotted triangle
    pic = Picture(ICON, ICON)
    corners = [(96, 24), (166, 150), (26, 150), (96, 24)]
    for i in range(3):
        (ax, ay), (bx, by) = corners[i], corners[i + 1]
        steps = 7
        for k in range(steps):
            t = k / steps
            pic.fill(circle(ax + (bx - ax) * t, ay + (by - ay) * t, 6), rgb("#8F5CF0"))
    pic.fill(polyline([(26, 150), (61, 87)], 6), rgb("#FF6B9B"))
    pencil = rotated(rbox(150, 120, 12, 44, 4), 150, 120, 30)
    pic.outlined(pencil, rgb("#FFD93D"), rgb("#B87A00"), 4)
    tip = rotated(polygon([(138, 164), (162, 164), (150, 190)]), 150, 120, 30)
    pic.fill(tip, rgb("#F2B66D"))
    return pic


def icon_slicing():  # a watermelon slice
    pic = Picture(ICON, ICON)
    rind = circle(100, 70, 90) & rbox(100, 130, 100, 60, 0)
    pic.fill(rind, rgb("#3DB24A"))
    pic.fill(circle(100, 70, 80) & rbox(100, 130, 100, 60, 0), rgb("#D6F5B0"))
    pic.fill(circle(100, 70, 72) & rbox(100, 130, 100, 60, 0), rgb("#FF5F6D"))
    for x, y in ((70, 100), (100, 118), (130, 100), (86, 130), (116, 130)):
        pic.fill(rotated(ellipse(x, y, 4, 7), x, y, 20), INK)
    return pic


def icon_reveal():  # a magnifying glass
    pic = Picture(ICON, ICON)
    pic.fill(segment(130, 130, 180, 180, 14), rgb("#8A5634"))
    pic.fill(circle(86, 86, 62), rgb("#CDEBFF", 0.9))
    pic.fill(ring(86, 86, 62, 9), rgb("#5A5A6E"))
    pic.fill(star(86, 88, 30, 13, 5), rgb("#FFD93D"))
    highlight(pic, 64, 60, 18, 9, 0.7)
    return pic


def icon_car():
    pic = Picture(ICON, ICON)
    body = rbox(100, 120, 84, 30, 16) | rbox(96, 86, 50, 26, 18)
    pic.outlined(body, vgrad(rgb("#FF6B6B"), rgb("#E8384F"), 60, 150), rgb("#A3243A"), 5)
    pic.fill(rbox(78, 86, 18, 14, 6) | rbox(118, 86, 18, 14, 6), rgb("#CDEBFF"))
    for cx in (56, 144):
        pic.fill(circle(cx, 152, 24), INK)
        pic.fill(circle(cx, 152, 10), rgb("#D6D6DE"))
    pic.fill(circle(178, 116, 6), rgb("#FFD93D"))
    return pic


ICONS = {
    "icon_demo": icon_demo,
    "icon_tidyup": icon_tidyup,
    "icon_hintfinger": icon_hint,
    "icon_checklist": icon_checklist,
    "icon_playground": icon_playground,
    "icon_feeding": icon_feeding,
    "icon_lollipops": icon_lollipop,
    "icon_decorating": icon_decorating,
    "icon_wallpainting": icon_wallpainting,
    "icon_toothbrushing": icon_toothbrush,
    "icon_germcatching": icon_germ,
    "icon_fishing": icon_fishing,
    "icon_dressingup": icon_dressing,
    "icon_collectingfruit": icon_collecting,
    "icon_hideandseek": icon_hide,
    "icon_wires": icon_wires,
    "icon_linedrawing": icon_linedrawing,
    "icon_fruitslicing": icon_slicing,
    "icon_revealmask": icon_reveal,
    "icon_carrunner": icon_car,
}

SPRITES = {
    "tile": tile,
    "lang_green": lambda: lang_bg("#8CE06A", "#3DB24A"),
    "lang_blue": lambda: lang_bg("#7FD3FF", "#3A9BE8"),
    "flag_en": lambda: flag("en"),
    "flag_ru": lambda: flag("ru"),
    "flag_sp": lambda: flag("sp"),
    "flag_it": lambda: flag("it"),
    "flag_de": lambda: flag("de"),
    "music_on": lambda: music(True),
    "music_off": lambda: music(False),
    "arrow_left": lambda: arrow(False),
    "arrow_right": lambda: arrow(True),
    "close": close_button,
    "panel": lambda: board(1100, 460, "#FFF6E8", "#FFE3C4", "#E0A060"),
    "plaque": lambda: board(900, 260, "#FFFFFF", "#FFE9F2", "#FF8FB8"),
    "bar_shine": bar_shine,
}
SPRITES.update(ICONS)


def main():
    write_sprites(SPRITES, "menu")


if __name__ == "__main__":
    main()
