#!/usr/bin/env python3
"""Draws the pictures of the feeding, hide-and-seek, dressing-up and fishing games into
content/sprites/characters/ with the shape helpers of tools/make_sprites.py. Deterministic, so
re-running it leaves the files unchanged.

    python3 tools/make_sprites_characters.py [content/sprites/characters] [names...]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_sprites import (INK, PINK, WHITE, Picture, arc, circle, ellipse,  # noqa: E402
                          highlight, polygon, polyline, rbox, rgb, segment, shade, smooth,
                          soft_shadow, star, vgrad, with_alpha)
from make_sprites import write_sprites  # noqa: E402


def lollipop(color):
    pic = Picture(140, 300)
    c = rgb(color)
    pic.fill(segment(70, 130, 70, 290, 9), rgb("#FFFFFF"))
    pic.fill(segment(70, 130, 70, 290, 9) - segment(70, 130, 70, 290, 5), rgb("#D8D8E8"))
    pic.outlined(circle(70, 72, 62), c, shade(c, -0.35), 5)
    for k in range(3):
        r = 48 - k * 16
        pic.fill(arc(70, 72 - k * 2, r, 5, below=(k % 2 == 0)), with_alpha(WHITE, 0.8))
    highlight(pic, 48, 40, 20, 10, 0.6)
    return pic


def plate_state(k):
    """The kittens' plate: k = 0 with sauce and crumbs, 1 a few crumbs, 2 licked clean."""
    pic = Picture(420, 180)
    soft_shadow(pic, 210, 160, 190, 20, 0.25)
    pic.fill(ellipse(210, 92, 200, 78), rgb("#9CC5E8"))
    pic.fill(ellipse(210, 88, 194, 72), vgrad(rgb("#FFFFFF"), rgb("#E6F1FB"), 20, 160))
    pic.fill(ellipse(210, 94, 140, 46), rgb("#D5E7F7"))
    if k == 0:
        pic.fill(smooth(ellipse(190, 94, 90, 30), ellipse(250, 100, 50, 22), 20),
                 rgb("#FFB86B"))
        for x, y in ((150, 90), (200, 100), (236, 88), (270, 104)):
            pic.fill(circle(x, y, 8), rgb("#C9773B"))
    elif k == 1:
        for x, y in ((160, 96), (214, 104), (258, 92)):
            pic.fill(circle(x, y, 7), rgb("#C9773B"))
    else:
        pic.fill(star(300, 70, 26, 9, 4), rgb("#FFFFFF"))
        pic.fill(star(130, 110, 16, 6, 4), rgb("#FFFFFF"))
    highlight(pic, 130, 50, 60, 12, 0.6)
    return pic


def jar():
    pic = Picture(300, 220)
    soft_shadow(pic, 150, 204, 130, 14, 0.25)
    pic.outlined(rbox(150, 130, 120, 80, 30), with_alpha(rgb("#DDF3FF"), 0.85), rgb("#7FB8E0"), 6)
    pic.fill(rbox(150, 60, 126, 14, 10), rgb("#FF9EBB"))
    highlight(pic, 90, 110, 16, 50, 0.5)
    return pic


def round_icon_button(kind):
    """A round orange button, 220 px, with a picture on it."""
    pic = Picture(220, 220)
    line = rgb("#D9552F")
    soft_shadow(pic, 110, 200, 90, 14, 0.3)
    pic.fill(circle(110, 104, 98), line)
    pic.fill(circle(110, 100, 92), vgrad(rgb("#FFD08A"), rgb("#FF8A4C"), 10, 190))
    highlight(pic, 86, 50, 44, 18, 0.45)
    if kind == "lollipop":
        pic.fill(segment(110, 110, 110, 178, 7), WHITE)
        pic.fill(circle(110, 84, 40), rgb("#FF5FA2"))
        pic.fill(arc(110, 84, 24, 5), with_alpha(WHITE, 0.85))
    elif kind == "fish":
        body = ellipse(100, 104, 50, 32)
        tail = polygon([(140, 104), (178, 74), (170, 104), (178, 134)]).grow(4)
        pic.fill(smooth(body, tail, 10), rgb("#FFC451"))
        pic.fill(circle(74, 96, 7), INK)
    elif kind == "left" or kind == "right":
        s = -1 if kind == "left" else 1
        tri = polygon([(110 - 34 * s, 60), (110 + 40 * s, 100), (110 - 34 * s, 140)]).grow(10)
        pic.fill(tri, WHITE)
    elif kind == "up" or kind == "down":
        s = -1 if kind == "up" else 1
        tri = polygon([(70, 100 - 34 * s), (110, 100 + 40 * s), (150, 100 - 34 * s)]).grow(10)
        pic.fill(tri, WHITE)
    return pic


def bush():
    pic = Picture(520, 300)
    soft_shadow(pic, 260, 282, 240, 16, 0.3)
    green, line = rgb("#5CC85A"), rgb("#2E8B3E")
    puffs = None
    for cx, cy, r in ((110, 190, 90), (220, 130, 110), (330, 140, 104), (420, 196, 86),
                      (260, 210, 110)):
        c = circle(cx, cy, r)
        puffs = c if puffs is None else smooth(puffs, c, 20)
    pic.outlined(puffs, vgrad(rgb("#8BE07A"), green, 30, 290), line, 6)
    for x, y, c in ((150, 150, "#FF9EBB"), (300, 96, "#FFE066"), (380, 170, "#FFFFFF"),
                    (230, 220, "#FF9EBB")):
        for k in range(5):
            a = k * 2 * math.pi / 5
            pic.fill(circle(x + 10 * math.cos(a), y + 10 * math.sin(a), 8), rgb(c))
        pic.fill(circle(x, y, 6), rgb("#FFB347"))
    return pic


def box():
    pic = Picture(440, 300)
    soft_shadow(pic, 220, 284, 210, 14, 0.3)
    wood, line = rgb("#E0A062"), rgb("#A86A34")
    pic.outlined(rbox(220, 160, 200, 124, 14), vgrad(rgb("#F0B878"), wood, 40, 280), line, 6)
    for y in (110, 170, 230):
        pic.fill(segment(36, y, 404, y, 3), with_alpha(line, 0.6))
    pic.fill(star(220, 168, 40, 18, 5), rgb("#FFD43B"))
    return pic


def panel(w, h, color):
    pic = Picture(w, h)
    c = rgb(color)
    pic.fill(rbox(w / 2, h / 2, w / 2 - 2, h / 2 - 2, 36), shade(c, -0.25))
    pic.fill(rbox(w / 2, h / 2 - 3, w / 2 - 8, h / 2 - 9, 30), c)
    return pic


def tray_tab(kind):
    """A round tab button showing the tray's kind of clothes."""
    colors = {"Hat": "#FF5A5F", "Glasses": "#4D96FF", "Top": "#51CF66", "Trousers": "#FFD43B",
              "Shoes": "#B197FC"}
    pic = Picture(200, 200)
    c = rgb(colors[kind])
    soft_shadow(pic, 100, 184, 80, 12, 0.3)
    pic.fill(circle(100, 96, 90), shade(c, -0.3))
    pic.fill(circle(100, 92, 84), vgrad(shade(c, 0.3), c, 10, 180))
    w = WHITE
    if kind == "Hat":
        pic.fill(ellipse(100, 104, 56, 40) - rbox(100, 130, 70, 20, 0), w)
        pic.fill(rbox(118, 112, 44, 9, 8), w)
    elif kind == "Glasses":
        for x in (68, 132):
            pic.fill(circle(x, 96, 26) - circle(x, 96, 17), w)
        pic.fill(segment(92, 92, 108, 92, 5), w)
    elif kind == "Top":
        pic.fill(polygon([(46, 84), (76, 52), (124, 52), (154, 84), (138, 100), (130, 92),
                          (130, 148), (70, 148), (70, 92), (62, 100)]).grow(3), w)
    elif kind == "Trousers":
        pic.fill(polygon([(62, 52), (138, 52), (144, 148), (112, 148), (100, 96), (88, 148),
                          (56, 148)]).grow(3), w)
    else:
        pic.fill(rbox(100, 104, 50, 28, 24), w)
        pic.fill(rbox(100, 126, 50, 7, 6), shade(c, -0.2))
    highlight(pic, 76, 46, 36, 12, 0.4)
    return pic


# --- Fishing


def sea():
    w, h = 960, 540
    pic = Picture(w, h)
    pic.fill(rbox(w / 2, h / 2, w / 2 + 2, h / 2 + 2, 0), vgrad(rgb("#9ADFFF"), rgb("#E0F6FF"),
                                                                0, 200))
    pic.fill(circle(120, 80, 46), rgb("#FFE066"))
    pic.fill(rbox(w / 2, 380, w / 2 + 4, 160, 0), vgrad(rgb("#4DB8F0"), rgb("#1F6FB8"), 220, 540))
    for k in range(9):
        x = 60 + k * 110
        pic.fill(arc(x, 228, 40, 4, below=True), with_alpha(WHITE, 0.6))
    for x, y, r in ((140, 470, 8), (300, 420, 6), (520, 490, 10), (760, 440, 7), (880, 500, 9)):
        pic.fill(circle(x, y, r) - circle(x, y, r - 3), with_alpha(WHITE, 0.5))
    pic.fill(smooth(ellipse(820, 232, 200, 40), rbox(870, 250, 120, 30, 0), 30), rgb("#F7D28B"))
    return pic


def fish(color, caught=False):
    pic = Picture(220, 140)
    c = rgb(color)
    line = shade(c, -0.4)
    body = ellipse(96, 70, 76, 48)
    tail = polygon([(156, 70), (208, 28), (198, 70), (208, 112)]).grow(6)
    pic.outlined(smooth(body, tail, 16), vgrad(shade(c, 0.3), c, 20, 120), line, 5)
    pic.outlined(polygon([(80, 26), (118, 14), (112, 36)]).grow(4), shade(c, -0.1), line, 4)
    for cx, cy in ((92, 64), (118, 58), (118, 86)):
        pic.fill(arc(cx, cy, 12, 2.4), with_alpha(line, 0.5))
    if caught:  # a surprised wide eye and round mouth
        pic.fill(circle(50, 60, 14), WHITE)
        pic.fill(circle(50, 60, 8), INK)
        pic.fill(circle(30, 84, 8), rgb("#8C2F4A"))
    else:
        pic.fill(circle(50, 60, 10), INK)
        pic.fill(circle(47, 56, 4), WHITE)
        pic.fill(arc(36, 82, 9, 2.4), with_alpha(INK, 0.8))
    highlight(pic, 84, 40, 30, 8, 0.4)
    return pic


def boot():
    pic = Picture(160, 160)
    c, line = rgb("#8A6E5A"), rgb("#5A4535")
    shape = rbox(64, 70, 36, 56, 14) | rbox(90, 124, 62, 24, 18)
    pic.outlined(shape, c, line, 5)
    pic.fill(rbox(64, 22, 40, 10, 6), shade(c, -0.2))
    for y in (50, 70, 90):
        pic.fill(segment(44, y, 84, y, 3), with_alpha(WHITE, 0.6))
    return pic


def can():
    pic = Picture(120, 160)
    c, line = rgb("#B8C4D0"), rgb("#6F7C8A")
    pic.outlined(rbox(60, 80, 44, 64, 10), c, line, 5)
    pic.fill(rbox(60, 80, 44, 24, 0), rgb("#FF5A5F"))
    pic.fill(circle(60, 80, 12), WHITE)
    return pic


def bucket():
    pic = Picture(320, 260)
    soft_shadow(pic, 160, 244, 140, 14, 0.3)
    c, line = rgb("#FF9F43"), rgb("#C8651A")
    pic.fill(arc(160, 70, 110, 6, below=False), line)
    pic.outlined(polygon([(40, 70), (280, 70), (250, 240), (70, 240)]).grow(4),
                 vgrad(shade(c, 0.2), c, 70, 240), line, 5)
    pic.fill(ellipse(160, 70, 122, 18), rgb("#4DB8F0"))
    highlight(pic, 100, 120, 18, 50, 0.35)
    return pic


def hook():
    pic = Picture(60, 90)
    metal = rgb("#7F8C99")
    pic.fill(segment(30, 6, 30, 56, 5), metal)
    pic.fill(arc(20, 56, 12, 5, below=True), metal)
    pic.fill(circle(30, 8, 8), rgb("#FF5A5F"))
    return pic


def rod():
    pic = Picture(420, 60)
    pic.fill(segment(10, 50, 410, 10, 8), rgb("#A86A34"))
    pic.fill(segment(10, 50, 120, 39, 11), rgb("#5A4535"))
    pic.fill(circle(90, 42, 14), rgb("#C8C8D0"))
    return pic


def face(mode):
    """A fisher kitten's face (its head), 300 x 260: smile, big smile or sad."""
    pic = Picture(300, 260)
    fur, line = rgb("#FFFFFF"), rgb("#B9B9C8")
    ear = polygon([(40, 120), (60, 10), (130, 70)]).grow(8)
    ear_r = polygon([(260, 120), (240, 10), (170, 70)]).grow(8)
    head = smooth(smooth(ellipse(150, 150, 130, 104), ear, 24), ear_r, 24)
    pic.outlined(head, vgrad(rgb("#FFFFFF"), rgb("#EDEDF5"), 20, 250), line, 6)
    for e in (polygon([(62, 96), (70, 40), (112, 78)]).grow(5),
              polygon([(238, 96), (230, 40), (188, 78)]).grow(5)):
        pic.fill(e, PINK)
    pic.fill(ellipse(150, 190, 44, 28), rgb("#FFF4F8"))
    pic.fill(polygon([(138, 170), (162, 170), (150, 182)]).grow(3), rgb("#FF7AA2"))
    for side in (-1, 1):
        pic.fill(ellipse(150 + side * 84, 186, 22, 12), with_alpha(PINK, 0.6), soft=4)
    for x in (104, 196):
        if mode == "big":
            pic.fill(arc(x, 150, 20, 5, below=False), INK)
        elif mode == "sad":
            pic.fill(ellipse(x, 140, 16, 20), INK)
            pic.fill(segment(x - 22, 106 + (8 if x < 150 else -8), x + 18,
                             106 + (-8 if x < 150 else 8), 4), INK)
        else:
            pic.fill(ellipse(x, 140, 18, 24), INK)
            pic.fill(circle(x - 6, 132, 7), WHITE)
    if mode == "big":
        m = ellipse(150, 206, 26, 20) - rbox(150, 190, 30, 12, 0)
        pic.fill(m.grow(2), INK)
        pic.fill(ellipse(150, 214, 14, 8), rgb("#FF7AA2"))
    elif mode == "sad":
        pic.fill(arc(150, 222, 16, 3.5, below=False), INK)
        pic.fill(ellipse(96, 172, 7, 11), rgb("#7FD3FF"))
    else:
        pic.fill(arc(138, 194, 12, 3, below=True), INK)
        pic.fill(arc(162, 194, 12, 3, below=True), INK)
    return pic


def fisher_body():
    pic = Picture(300, 260)
    c, line = rgb("#FFFFFF"), rgb("#B9B9C8")
    pic.outlined(ellipse(150, 140, 110, 110), c, line, 6)
    pic.fill(ellipse(150, 160, 64, 70), rgb("#FFF4F8"))
    pic.outlined(rbox(150, 60, 120, 30, 24), rgb("#4D96FF"), shade(rgb("#4D96FF"), -0.35), 5)
    return pic


SPRITES = {
    "lollipop_pink": lambda: lollipop("#FF5FA2"),
    "lollipop_green": lambda: lollipop("#51CF66"),
    "lollipop_blue": lambda: lollipop("#4D96FF"),
    "plate_0": lambda: plate_state(0),
    "plate_1": lambda: plate_state(1),
    "plate_2": lambda: plate_state(2),
    "jar": jar,
    "button_lollipop": lambda: round_icon_button("lollipop"),
    "button_fish": lambda: round_icon_button("fish"),
    "arrow_left": lambda: round_icon_button("left"),
    "arrow_right": lambda: round_icon_button("right"),
    "arrow_up": lambda: round_icon_button("up"),
    "arrow_down": lambda: round_icon_button("down"),
    "bush": bush,
    "box": box,
    "tray_panel": lambda: panel(300, 800, "#FFF3DA"),
    "item_frame": lambda: panel(220, 200, "#FFFFFF"),
    "tab_Hat": lambda: tray_tab("Hat"),
    "tab_Glasses": lambda: tray_tab("Glasses"),
    "tab_Top": lambda: tray_tab("Top"),
    "tab_Trousers": lambda: tray_tab("Trousers"),
    "tab_Shoes": lambda: tray_tab("Shoes"),
    "sea": sea,
    "fish_orange": lambda: fish("#FF9F43"),
    "fish_orange_caught": lambda: fish("#FF9F43", True),
    "fish_purple": lambda: fish("#B197FC"),
    "fish_purple_caught": lambda: fish("#B197FC", True),
    "fish_green": lambda: fish("#51CF66"),
    "fish_green_caught": lambda: fish("#51CF66", True),
    "boot": boot,
    "can": can,
    "bucket": bucket,
    "hook": hook,
    "rod": rod,
    "face_smile": lambda: face("smile"),
    "face_big": lambda: face("big"),
    "face_sad": lambda: face("sad"),
    "fisher_body": fisher_body,
}


def main():
    write_sprites(SPRITES, "characters")


if __name__ == "__main__":
    main()
