#!/usr/bin/env python3
"""Sprites of the painting and drawing games (wall painting, decorating, wires, reveal mask,
line drawing), written to content/sprites/painting/. Built on the shapes and the PNG writer of
tools/make_sprites.py; re-running gives byte-identical files.

White or light-grey pictures (mark, stroke, splat, glaze, plug, wire, dot) are meant to be tinted
by an Image colour or a material."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_sprites import (INK, WHITE, Picture, circle, ellipse, highlight, mix, polygon,  # noqa: E402
                          polyline, rbox, rgb, ring, rotated, segment, shade, smooth, soft_shadow,
                          star, vgrad, with_alpha)
from make_sprites import write_sprites  # noqa: E402

GREY = rgb("#C8C8D0")


def wall():
    w, h = 480, 320
    pic = Picture(w, h)
    pic.fill(rbox(w / 2, h / 2, w / 2 + 2, h / 2 + 2, 0), vgrad(rgb("#FFF8EC"), rgb("#FCEBD6"), 0, h))
    for x in range(20, w, 40):
        pic.fill(segment(x, 0, x, h - 40, 6), rgb("#F7DFC4", 0.6))
    pic.fill(rbox(w / 2, h - 18, w / 2 + 2, 18, 0), rgb("#E5B98E"))
    pic.fill(rbox(w / 2, h - 36, w / 2 + 2, 3, 0), rgb("#FFE9CF"))
    return pic


def mark():
    pic = Picture(64, 64)
    blob = smooth(smooth(circle(32, 32, 24), circle(22, 26, 14), 8), circle(42, 38, 13), 8)
    pic.fill(blob, WHITE, soft=1.5)
    return pic


def stroke():
    pic = Picture(48, 48)
    pic.fill(circle(24, 24, 20), WHITE, soft=1.5)
    return pic


def splat():
    pic = Picture(160, 160)
    body = circle(80, 80, 52)
    for k in range(7):
        a = k * 2 * math.pi / 7 + 0.3
        body = smooth(body, circle(80 + 58 * math.cos(a), 80 + 58 * math.sin(a), 14), 12)
    pic.fill(body.grow(5), GREY)
    pic.fill(body, WHITE)
    highlight(pic, 62, 58, 22, 12, 0.5)
    return pic


def brush_cursor():
    """A round paint brush pointing down-left; its bristle tip sits at the picture's centre."""
    pic = Picture(160, 160)
    handle = segment(92, 68, 140, 20, 11)
    pic.fill(handle.grow(4), rgb("#8A4B22"))
    pic.fill(handle, vgrad(rgb("#E0843C"), rgb("#B8601F"), 20, 80))
    ferrule = segment(72, 88, 94, 66, 15)
    pic.fill(ferrule.grow(3), rgb("#7A8699"))
    pic.fill(ferrule, rgb("#D5DCE6"))
    tip = smooth(segment(58, 102, 74, 86, 16), circle(80, 80, 5), 6)
    pic.fill(tip.grow(3), rgb("#5A3A2A"))
    pic.fill(tip, rgb("#F4E1C8"))
    return pic


def bin_button():
    pic = Picture(200, 200)
    soft_shadow(pic, 100, 186, 70, 10, 0.3)
    can = polygon([(52, 62), (148, 62), (138, 178), (62, 178)]).grow(4)
    pic.fill(can.grow(5), rgb("#2F7D4A"))
    pic.fill(can, vgrad(rgb("#7BE08A"), rgb("#3DB24A"), 60, 180))
    for x in (78, 100, 122):
        pic.fill(segment(x, 82, x + (x - 100) * 0.1, 160, 5), rgb("#2F9A48"))
    lid = rbox(100, 50, 60, 10, 8)
    pic.fill(lid.grow(4), rgb("#2F7D4A"))
    pic.fill(lid, rgb("#8CE06A"))
    pic.fill(rbox(100, 34, 16, 8, 6).grow(3), rgb("#2F7D4A"))
    highlight(pic, 76, 90, 10, 30, 0.35)
    return pic


def arrow_up():
    pic = Picture(140, 140)
    pic.fill(circle(70, 70, 62), rgb("#3A9BE8"))
    pic.fill(circle(70, 66, 58), vgrad(rgb("#9EDCFF"), rgb("#55B0F5"), 10, 124))
    tri = polygon([(70, 30), (106, 80), (34, 80)]).grow(6) | rbox(70, 92, 14, 22, 4)
    pic.fill(tri, WHITE)
    return pic


def decor_frame():
    pic = Picture(200, 200)
    pic.fill(rbox(100, 100, 86, 86, 14), rgb("#C9772F"))
    pic.fill(rbox(100, 100, 72, 72, 8), vgrad(rgb("#BDE7FF"), rgb("#E8F7FF"), 28, 172))
    pic.fill(circle(100, 118, 36), rgb("#FFA94D"))
    for s in (-1, 1):
        pic.fill(polygon([(100 + s * 34, 98), (100 + s * 14, 84), (100 + s * 30, 66)]), rgb("#FFA94D"))
    for s in (-1, 1):
        pic.fill(circle(100 + s * 13, 112, 5), INK)
    pic.fill(ellipse(100, 124, 5, 4), rgb("#FF7AA2"))
    return pic


def decor_clock():
    pic = Picture(200, 200)
    pic.fill(circle(100, 100, 84), rgb("#FF7A9C"))
    pic.fill(circle(100, 100, 70), WHITE)
    for k in range(12):
        a = k * math.pi / 6
        pic.fill(circle(100 + 58 * math.cos(a), 100 + 58 * math.sin(a), 4), rgb("#FF7A9C"))
    pic.fill(segment(100, 100, 100, 56, 6) | segment(100, 100, 132, 112, 6), INK)
    pic.fill(circle(100, 100, 8), rgb("#FFC531"))
    return pic


def decor_flower():
    pic = Picture(200, 200)
    pot = polygon([(66, 130), (134, 130), (124, 188), (76, 188)]).grow(3)
    pic.fill(pot.grow(4), rgb("#B8601F"))
    pic.fill(pot, rgb("#F0A15A"))
    pic.fill(segment(100, 130, 100, 70, 5), rgb("#3DB24A"))
    pic.fill(rotated(ellipse(120, 104, 18, 8), 120, 104, -30), rgb("#6BCB77"))
    for k in range(6):
        a = k * math.pi / 3
        pic.fill(circle(100 + 22 * math.cos(a), 56 + 22 * math.sin(a), 15), rgb("#FFD93D"))
    pic.fill(circle(100, 56, 14), rgb("#FF8A3D"))
    return pic


def cake():
    pic = Picture(480, 300)
    soft_shadow(pic, 240, 280, 220, 16, 0.3)
    pic.fill(ellipse(240, 268, 226, 26), rgb("#DDE6F0"))
    body = rbox(240, 186, 190, 76, 30)
    pic.fill(body.grow(5), rgb("#B87A48"))
    pic.fill(body, vgrad(rgb("#F5C58E"), rgb("#E0A066"), 110, 262))
    pic.fill(rbox(240, 200, 186, 8, 4), rgb("#FFE8F0"))
    pic.fill(ellipse(240, 110, 190, 40), rgb("#F7D2A4"))
    return pic


def glaze():
    """The icing on top of the cake, white so the glaze colour tints it."""
    pic = Picture(420, 170)
    top = ellipse(210, 60, 196, 46)
    for k, x in enumerate(range(40, 400, 46)):
        top = smooth(top, segment(x, 80, x, 104 + 18 * (k % 3), 15), 10)
    pic.fill(top.grow(4), GREY)
    pic.fill(top, WHITE)
    highlight(pic, 150, 40, 80, 12, 0.6)
    return pic


SPRINKLE_COLOURS = ["#FF6B6B", "#FFD93D", "#4D96FF", "#6BCB77", "#C9A2FF", "#FF9EBB"]


def sprinkles(kind):
    pic = Picture(360, 110)
    k = 0
    for row in range(3):
        for col in range(9):
            x = 24 + col * 39 + (18 if row % 2 else 0)
            y = 22 + row * 32 + ((col * 7) % 9)
            c = rgb(SPRINKLE_COLOURS[(k * 5 + row) % len(SPRINKLE_COLOURS)])
            k += 1
            if kind == 0:
                a = (k * 47) % 180
                pic.fill(rotated(rbox(x, y, 10, 3.5, 3.5), x, y, a), c)
            elif kind == 1:
                pic.fill(circle(x, y, 6), c)
            else:
                pic.fill(star(x, y, 10, 4.5, 5, turn=k * 0.4), c)
    return pic


def heart():
    pic = Picture(160, 160)
    h = smooth(circle(58, 64, 34) | circle(102, 64, 34), polygon([(28, 80), (132, 80), (80, 136)]), 6)
    pic.fill(h.grow(5), rgb("#D6336C"))
    pic.fill(h, vgrad(rgb("#FF8FB8"), rgb("#FF4D8D"), 30, 140))
    highlight(pic, 56, 52, 16, 10, 0.5)
    return pic


def tab(kind):
    pic = Picture(180, 180)
    pic.fill(circle(90, 90, 80), rgb("#FFB36B"))
    pic.fill(circle(90, 86, 74), vgrad(rgb("#FFF1DC"), rgb("#FFD9A8"), 16, 160))
    if kind == "glaze":
        drop = smooth(circle(90, 104, 32), polygon([(90, 36), (116, 90), (64, 90)]), 8)
        pic.fill(drop.grow(4), rgb("#D6336C"))
        pic.fill(drop, rgb("#FF8FB8"))
    elif kind == "brush":
        pic.fill(segment(60, 120, 124, 56, 10), rgb("#B8601F"))
        pic.fill(circle(58, 122, 18), rgb("#4D96FF"))
    elif kind == "sprinkles":
        for k, (x, y) in enumerate(((66, 70), (104, 62), (84, 100), (118, 104), (60, 118))):
            pic.fill(rotated(rbox(x, y, 12, 4, 4), x, y, 30 * k), rgb(SPRINKLE_COLOURS[k]))
    else:
        pic.fill(star(90, 92, 46, 20, 5).grow(2), rgb("#FFC21A"))
    return pic


def plug():
    """A plug head, prongs up, white so the wire colour tints it."""
    pic = Picture(120, 160)
    for x in (44, 76):
        pic.fill(rbox(x, 26, 6, 20, 3), rgb("#B0B8C4"))
    head = rbox(60, 84, 44, 40, 16)
    pic.fill(head.grow(5), GREY)
    pic.fill(head, WHITE)
    pic.fill(rbox(60, 138, 16, 18, 4), WHITE)
    highlight(pic, 44, 66, 12, 20, 0.5)
    return pic


def plug_right():
    """The plug head lying down, prongs to the right (drawn turned rather than turning an image
    by a quarter, which SDL's software renderer would draw unturned)."""
    pic = Picture(160, 120)
    for y in (44, 76):
        pic.fill(rbox(134, y, 20, 6, 3), rgb("#B0B8C4"))
    head = rbox(76, 60, 40, 44, 16)
    pic.fill(head.grow(5), GREY)
    pic.fill(head, WHITE)
    pic.fill(rbox(22, 60, 18, 16, 4), WHITE)
    highlight(pic, 60, 40, 20, 12, 0.5)
    return pic


def wire(plugged):
    """A cable from the left edge: wavy and loose, or straight up into a socket on the right."""
    w, h = 640, 200
    pic = Picture(w, h)
    if plugged:
        pts = [(0, 150), (200, 150), (420, 120), (560, 100), (620, 100)]
    else:
        pts = [(0, 150), (120, 120), (240, 170), (360, 120), (440, 150)]
    pic.fill(polyline(pts, 16), GREY)
    pic.fill(polyline(pts, 11), WHITE)
    return pic


def socket():
    pic = Picture(180, 180)
    pic.fill(rbox(90, 90, 78, 78, 26), rgb("#B0B8C4"))
    pic.fill(rbox(90, 88, 70, 70, 22), WHITE)
    pic.fill(circle(90, 90, 46), rgb("#E6EAF0"))
    for x in (72, 108):
        pic.fill(rbox(x, 90, 6, 14, 4), INK)
    return pic


def lamp(on):
    pic = Picture(200, 240)
    if on:
        pic.paint(lambda x, y: with_alpha(rgb("#FFF3B0"),
                                          0.7 * max(0.0, 1 - math.hypot(x - 100, y - 96) / 96) ** 2))
    bulb = smooth(circle(100, 96, 58), rbox(100, 164, 26, 20, 8), 16)
    pic.fill(bulb.grow(5), rgb("#C9A23A") if on else rgb("#9AA4B2"))
    pic.fill(bulb, vgrad(rgb("#FFF7C2"), rgb("#FFD93D"), 40, 180) if on else rgb("#E4E9F0"))
    pic.fill(rbox(100, 200, 30, 22, 8), rgb("#7A8699"))
    for y in (192, 206):
        pic.fill(segment(72, y, 128, y, 3), rgb("#C3CAD4"))
    if on:
        for s in (-1, 1):
            pic.fill(circle(100 + s * 20, 92, 7), INK)
        pic.fill(ellipse(100, 116, 14, 9) - ellipse(100, 108, 16, 8), INK)
    highlight(pic, 78, 70, 14, 20, 0.5)
    return pic


def lens():
    """A magnifying glass, its glass centred at (110, 110) of 240 x 300."""
    pic = Picture(240, 300)
    pic.fill(segment(150, 156, 206, 262, 16), rgb("#8A4B22"))
    pic.fill(segment(150, 156, 206, 262, 11), rgb("#E0843C"))
    pic.fill(circle(110, 110, 92), rgb("#3A7BD5"))
    pic.fill(circle(110, 110, 78), rgb("#D6F0FF", 0.35))
    highlight(pic, 82, 78, 30, 16, 0.6)
    return pic


def bush():
    pic = Picture(320, 220)
    soft_shadow(pic, 160, 206, 140, 12, 0.25)
    body = smooth(smooth(circle(90, 130, 70), circle(170, 100, 88), 24), circle(244, 136, 64), 24)
    body = body | rbox(160, 170, 130, 34, 30)
    pic.fill(body.grow(5), rgb("#3E9B45"))
    pic.fill(body, vgrad(rgb("#8CE06A"), rgb("#4DB84F"), 20, 200))
    for x, y in ((110, 96), (176, 70), (226, 118), (140, 150)):
        pic.fill(circle(x, y, 16), rgb("#B6F08F", 0.6))
    for x, y, c in ((84, 150, "#FF9EBB"), (200, 150, "#FFE066"), (250, 100, "#FFFFFF")):
        pic.fill(circle(x, y, 9), rgb(c))
    return pic


def lens_glow():
    pic = Picture(240, 240)
    pic.paint(lambda x, y: with_alpha(rgb("#FFF3B0"),
                                      0.9 * max(0.0, 1 - abs(math.hypot(x - 120, y - 120) - 96) / 22)))
    return pic


def dot():
    pic = Picture(96, 96)
    pic.fill(circle(48, 48, 40), GREY)
    pic.fill(circle(48, 48, 34), WHITE)
    highlight(pic, 38, 36, 12, 7, 0.6)
    return pic


def glow():
    """A soft white light for trails and sparkles, tinted by the particle colour."""
    pic = Picture(64, 64)
    pic.paint(lambda x, y: with_alpha(WHITE, max(0.0, 1 - math.hypot(x - 32, y - 32) / 31) ** 1.6))
    pic.fill(circle(32, 32, 9), WHITE, soft=6)
    return pic


def sky():
    w, h = 480, 270
    pic = Picture(w, h)
    pic.fill(rbox(w / 2, h / 2, w / 2 + 2, h / 2 + 2, 0), vgrad(rgb("#BFE8FF"), rgb("#F2FBFF"), 0, h))
    for cx, cy, s in ((90, 60, 1.0), (380, 44, 0.8)):
        puff = smooth(circle(cx - 24 * s, cy, 20 * s), circle(cx + 6 * s, cy - 10 * s, 26 * s), 10)
        pic.fill(puff | rbox(cx, cy + 8 * s, 44 * s, 12 * s, 12 * s), rgb("#FFFFFF", 0.9))
    pic.fill(ellipse(240, 300, 320, 70), rgb("#B9EE8C"))
    return pic


SPRITES = {
    "wall": wall,
    "mark": mark,
    "stroke": stroke,
    "splat": splat,
    "brush_cursor": brush_cursor,
    "bin": bin_button,
    "arrow_up": arrow_up,
    "decor_frame": decor_frame,
    "decor_clock": decor_clock,
    "decor_flower": decor_flower,
    "cake": cake,
    "glaze": glaze,
    "sprinkles_sticks": lambda: sprinkles(0),
    "sprinkles_dots": lambda: sprinkles(1),
    "sprinkles_stars": lambda: sprinkles(2),
    "heart": heart,
    "tab_glaze": lambda: tab("glaze"),
    "tab_brush": lambda: tab("brush"),
    "tab_sprinkles": lambda: tab("sprinkles"),
    "tab_decor": lambda: tab("decor"),
    "plug": plug,
    "plug_right": plug_right,
    "wire_loose": lambda: wire(False),
    "wire_plugged": lambda: wire(True),
    "socket": socket,
    "lamp_off": lambda: lamp(False),
    "lamp_on": lambda: lamp(True),
    "lens": lens,
    "lens_glow": lens_glow,
    "dot": dot,
    "sky": sky,
    "glow": glow,
    "bush": bush,
}


def main():
    write_sprites(SPRITES, "painting")


if __name__ == "__main__":
    main()
