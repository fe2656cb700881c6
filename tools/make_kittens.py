#!/usr/bin/env python3
"""Makes the animated characters: the kittens' parts as separate PNGs (content/sprites/kitten/,
content/sprites/dressup/) and their skeleton files (content/skeletons/), in the format of
docs/media.md. Drawn with the shape helpers of tools/make_sprites.py; deterministic, so re-running
it leaves the files unchanged.

    python3 tools/make_kittens.py [content]

Skeleton units are canvas units with y up; every picture is placed at its pixel size, so one
picture pixel is one canvas unit. The skeleton's origin is between the kitten's feet.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_sprites import (INK, NOSE, PALETTES, PINK, WHITE, Picture, arc, circle,  # noqa: E402
                          ellipse, half_plane, highlight, polygon, polyline, rbox,
                          rgb, segment, shade, star, vgrad, with_alpha)

# ---------------------------------------------------------------------------------------------
# Kitten parts (pixel frames, y down)


def body(pal):
    pic = Picture(220, 190)
    fur, line = pal["fur"], pal["line"]
    furg = vgrad(shade(fur, 0.12), shade(fur, -0.08), 10, 185)
    pic.outlined(ellipse(110, 100, 96, 82), furg, line, 6)
    pic.fill(ellipse(110, 118, 58, 54), pal["belly"])
    return pic


def head(pal):
    pic = Picture(280, 230)
    fur, line = pal["fur"], pal["line"]
    furg = vgrad(shade(fur, 0.18), shade(fur, -0.04), 10, 220)
    pic.outlined(ellipse(140, 118, 128, 104), furg, line, 6)
    for x, ln in ((140, 34), (116, 26), (164, 26)):
        pic.fill(segment(x, 22, x, 22 + ln, 6), with_alpha(pal["stripe"], 0.9))
    highlight(pic, 92, 62, 40, 18, 0.28)
    for side in (-1, 1):
        pic.fill(ellipse(140 + side * 80, 150, 24, 14), with_alpha(PINK, 0.55), soft=4)
    pic.fill(ellipse(140, 160, 46, 30), with_alpha(pal["belly"], 0.95))
    nose = polygon([(126, 140), (154, 140), (140, 154)]).grow(4)
    pic.fill(nose, NOSE)
    pic.fill(circle(135, 142, 3), with_alpha(WHITE, 0.7))
    for side in (-1, 1):
        for y0, y1 in ((150, 140), (162, 166), (174, 190)):
            pic.fill(segment(140 + side * 58, y0, 140 + side * 124, y1, 2.4),
                     with_alpha(line, 0.85))
    return pic


def ear(pal):
    pic = Picture(100, 120)
    outer = polygon([(14, 112), (34, 12), (92, 92)]).grow(7)
    pic.outlined(outer, pal["fur"], pal["line"], 6)
    pic.fill(polygon([(34, 96), (40, 38), (74, 86)]).grow(5), PINK)
    return pic


def eyes(mode):
    pic = Picture(200, 80)
    for x in (55, 145):
        y = 40
        if mode == "open":
            pic.fill(ellipse(x, y, 22, 28), INK)
            pic.fill(circle(x - 7, y - 10, 8.5), WHITE)
            pic.fill(circle(x + 7, y + 9, 4), with_alpha(WHITE, 0.85))
        elif mode == "closed":
            pic.fill(arc(x, y - 8, 20, 4.2), INK)
        else:  # happy: smiling arcs
            pic.fill(arc(x, y + 10, 20, 4.6, below=False), INK)
    return pic


def mouth(mode):
    pic = Picture(70, 50)
    if mode == "closed":
        pic.fill(segment(35, 6, 35, 14, 2.6), INK)
        pic.fill(arc(24, 14, 11, 2.6), INK)
        pic.fill(arc(46, 14, 11, 2.6), INK)
    else:
        m = ellipse(35, 24, 22, 19)
        pic.fill(m.grow(2.5), INK)
        pic.fill(m, rgb("#8C2F4A"))
        pic.fill(ellipse(35, 34, 13, 8) & m, NOSE)
    return pic


def paw(pal):
    pic = Picture(76, 56)
    pic.outlined(ellipse(38, 28, 32, 22), pal["fur"], pal["line"], 5)
    for t in (-11, 0, 11):
        pic.fill(segment(38 + t, 38, 38 + t, 46, 2.2), with_alpha(pal["line"], 0.7))
    return pic


def tail(pal):
    pic = Picture(80, 180)
    t = polyline([(40, 170), (30, 120), (44, 70), (34, 24)], 16)
    pic.outlined(t, pal["fur"], pal["line"], 6)
    pic.fill(circle(34, 24, 14), pal["belly"])
    return pic


# ---------------------------------------------------------------------------------------------
# Clothes for dressing up (pixel frames, y down)

RED, BLUE, YELLOW, GREEN, PURPLE = (rgb("#FF5A5F"), rgb("#4D96FF"), rgb("#FFD43B"),
                                    rgb("#51CF66"), rgb("#B197FC"))


def cap(kind):
    pic = Picture(230, 130)
    if kind == "cap_hero":  # red cap with a star and a visor
        pic.outlined(ellipse(115, 86, 96, 62) & half_plane(0, 1, 0, 96, (0, 0, 230, 130)), RED,
                     shade(RED, -0.35), 5)
        pic.outlined(rbox(150, 100, 70, 12, 10), shade(RED, -0.15), shade(RED, -0.4), 4)
        pic.fill(star(112, 62, 24, 11, 5), YELLOW)
    elif kind == "cap_diver":  # blue diving cap with goggles band
        pic.outlined(ellipse(115, 92, 98, 70) & half_plane(0, 1, 0, 104, (0, 0, 230, 130)), BLUE,
                     shade(BLUE, -0.35), 5)
        pic.fill(rbox(115, 92, 96, 10, 8), YELLOW)
        pic.fill(circle(115, 30, 14), WHITE)
    elif kind == "hat_party":  # striped party cone with a pompom
        cone = polygon([(60, 124), (115, 14), (170, 124)])
        pic.outlined(cone, GREEN, shade(GREEN, -0.35), 5)
        for y in (48, 80, 110):
            pic.fill(segment(115 - (y - 14) * 0.5 + 6, y, 115 + (y - 14) * 0.5 - 6, y, 5),
                     YELLOW)
        pic.fill(circle(115, 14, 14), PINK)
    else:  # crown
        crown = polygon([(40, 124), (40, 40), (78, 80), (115, 24), (152, 80), (190, 40),
                         (190, 124)])
        pic.outlined(crown, YELLOW, shade(YELLOW, -0.35), 5)
        for x in (78, 115, 152):
            pic.fill(circle(x, 104, 9), (RED if x == 115 else BLUE))
    return pic


def bant():
    """The bow worn with the caps and on a bare head."""
    pic = Picture(110, 70)
    pink = rgb("#FF6FAE")
    for side in (-1, 1):
        wing = polygon([(55, 35), (55 + side * 48, 8), (55 + side * 48, 62)]).grow(5)
        pic.outlined(wing, pink, shade(pink, -0.35), 4)
    pic.outlined(circle(55, 35, 12), shade(pink, -0.1), shade(pink, -0.4), 4)
    return pic


def glasses(kind):
    pic = Picture(230, 90)
    if kind == "glasses_round":
        for x in (62, 168):
            pic.fill(circle(x, 45, 36), with_alpha(rgb("#BDE0FE"), 0.45))
            pic.fill(circle(x, 45, 40) - circle(x, 45, 32), BLUE)
        pic.fill(arc(115, 52, 16, 4, below=False), BLUE)
    else:
        for x in (62, 168):
            pic.fill(star(x, 48, 44, 22, 5), rgb("#FF6FAE"))
            pic.fill(star(x, 48, 30, 15, 5), with_alpha(WHITE, 0.5))
        pic.fill(segment(98, 44, 132, 44, 4), rgb("#FF6FAE"))
    return pic


def top(kind):
    pic = Picture(240, 130)
    color = {"top_red": RED, "top_stripes": BLUE, "top_green": GREEN}[kind]
    shirt = polygon([(30, 60), (70, 12), (170, 12), (210, 60), (186, 80), (176, 70), (176, 122),
                     (64, 122), (64, 70), (54, 80)]).grow(6)
    pic.outlined(shirt, color, shade(color, -0.35), 5)
    if kind == "top_stripes":
        for y in (48, 76, 104):
            pic.fill(rbox(120, y, 56, 6, 5), WHITE)
    elif kind == "top_red":
        pic.fill(star(120, 70, 30, 14, 5), YELLOW)
    else:
        heart = circle(108, 64, 16) | circle(132, 64, 16) | polygon([(93, 70), (147, 70),
                                                                     (120, 102)])
        pic.fill(heart, PINK)
    pic.fill(ellipse(120, 12, 30, 10), shade(color, -0.2))
    return pic


def trousers(kind):
    pic = Picture(220, 100)
    color = {"pants_blue": BLUE, "pants_yellow": YELLOW}[kind]
    pants = polygon([(30, 10), (190, 10), (196, 92), (126, 92), (110, 50), (94, 92),
                     (24, 92)]).grow(4)
    pic.outlined(pants, color, shade(color, -0.35), 5)
    pic.fill(rbox(110, 14, 80, 6, 4), shade(color, -0.2))
    return pic


def shoe(kind):
    pic = Picture(90, 60)
    color = {"shoes_red": RED, "shoes_purple": PURPLE}[kind]
    s = rbox(45, 34, 38, 20, 18)
    pic.outlined(s, color, shade(color, -0.35), 5)
    pic.fill(rbox(45, 48, 38, 6, 5), WHITE)
    pic.fill(circle(45, 22, 6), WHITE)
    return pic


# ---------------------------------------------------------------------------------------------
# Skeletons

BONES = [
    {"name": "root"},
    {"name": "body", "parent": "root", "position": [0, 95]},
    {"name": "tail", "parent": "body", "position": [84, -30], "rotation": -24},
    {"name": "paw_l", "parent": "body", "position": [-52, -78]},
    {"name": "paw_r", "parent": "body", "position": [52, -78]},
    {"name": "head", "parent": "body", "position": [0, 170]},
    {"name": "ear_l", "parent": "head", "position": [-78, 80], "rotation": 12},
    {"name": "ear_r", "parent": "head", "position": [78, 80], "rotation": -12},
    {"name": "eyes", "parent": "head", "position": [0, 22]},
    {"name": "mouth", "parent": "head", "position": [0, -54]},
]

# slot, bone, setup attachment
KITTEN_SLOTS = [("tail", "tail", "tail"), ("body", "body", "body"), ("paw_l", "paw_l", "paw"),
                ("paw_r", "paw_r", "paw"), ("ear_l", "ear_l", "ear"), ("ear_r", "ear_r", "ear"),
                ("head", "head", "head"), ("eyes", "eyes", "eyes_open"),
                ("mouth", "mouth", "mouth_closed")]


def att(sprite, size, position=(0, 0), rotation=0):
    a = {"sprite": sprite, "size": list(size)}
    if position != (0, 0):
        a["position"] = list(position)
    if rotation:
        a["rotation"] = rotation
    return a


def kitten_skin(palette):
    k = "sprites/kitten/"
    return {
        "tail": {"tail": att(k + palette + "_tail.png", (80, 180), (0, 80))},
        "body": {"body": att(k + palette + "_body.png", (220, 190), (0, 0))},
        "paw_l": {"paw": att(k + palette + "_paw.png", (76, 56))},
        "paw_r": {"paw": att(k + palette + "_paw.png", (76, 56))},
        "ear_l": {"ear": att(k + palette + "_ear.png", (100, 120), (0, 40))},
        # the right ear is the left one mirrored: a negative width flips the picture
        "ear_r": {"ear": att(k + palette + "_ear.png", (-100, 120), (0, 40))},
        "head": {"head": att(k + palette + "_head.png", (280, 230), (0, 0))},
        "eyes": {"eyes_open": att(k + "eyes_open.png", (200, 80)),
                 "eyes_closed": att(k + "eyes_closed.png", (200, 80)),
                 "eyes_happy": att(k + "eyes_happy.png", (200, 80))},
        "mouth": {"mouth_closed": att(k + "mouth_closed.png", (70, 50)),
                  "mouth_open": att(k + "mouth_open.png", (70, 50))},
    }


def keys(*pairs, stepped=False):
    out = []
    for t, v in pairs:
        k = {"time": t, "value": v}
        if stepped:
            k["stepped"] = True
        out.append(k)
    return out


def animations():
    idle = {"name": "idle", "duration": 2.0, "bones": {
        "body": {"scale": keys((0, [1, 1]), (1, [1.03, 0.97]), (2, [1, 1]))},
        "head": {"rotate": keys((0, 0), (1, 4), (2, 0))},
        "tail": {"rotate": keys((0, 0), (1, -14), (2, 0))}},
        "slots": {"eyes": {"attachment": keys((0, "eyes_open"), (1.7, "eyes_closed"),
                                              (1.85, "eyes_open"))}}}
    blink = {"name": "blink", "duration": 0.4, "slots": {
        "eyes": {"attachment": keys((0, "eyes_closed"), (0.2, "eyes_open"))}}}
    eat = {"name": "eat", "duration": 1.0, "bones": {
        "head": {"rotate": keys((0, 0), (0.25, -6), (0.5, 0), (0.75, 6), (1, 0)),
                 "translate": keys((0, [0, 0]), (0.25, [0, -8]), (0.5, [0, 0]), (0.75, [0, -8]),
                                   (1, [0, 0]))},
        "paw_l": {"translate": keys((0, [0, 0]), (0.5, [8, 20]), (1, [0, 0]))},
        "paw_r": {"translate": keys((0, [0, 0]), (0.5, [-8, 20]), (1, [0, 0]))}},
        "slots": {"mouth": {"attachment": keys((0, "mouth_open"), (0.25, "mouth_closed"),
                                               (0.5, "mouth_open"), (0.75, "mouth_closed"))},
                  "eyes": {"attachment": keys((0, "eyes_happy"))}}}
    happy = {"name": "happy", "duration": 1.2, "bones": {
        "root": {"translate": keys((0, [0, 0]), (0.3, [0, 60]), (0.6, [0, 0]), (0.9, [0, 36]),
                                   (1.2, [0, 0]))},
        "paw_l": {"translate": keys((0, [0, 0]), (0.3, [-30, 130]), (0.6, [0, 0]),
                                    (0.9, [-30, 130]), (1.2, [0, 0]))},
        "paw_r": {"translate": keys((0, [0, 0]), (0.3, [30, 130]), (0.6, [0, 0]),
                                    (0.9, [30, 130]), (1.2, [0, 0]))},
        "tail": {"rotate": keys((0, 0), (0.3, 20), (0.6, -10), (0.9, 20), (1.2, 0))}},
        "slots": {"eyes": {"attachment": keys((0, "eyes_happy"))},
                  "mouth": {"attachment": keys((0, "mouth_open"))}}}
    sad = {"name": "sad", "duration": 2.0, "bones": {
        "head": {"rotate": keys((0, 0), (0.4, -8), (2, -8)),
                 "translate": keys((0, [0, 0]), (0.4, [0, -14]), (2, [0, -14]))},
        "ear_l": {"rotate": keys((0, 0), (0.4, 34), (2, 34))},
        "ear_r": {"rotate": keys((0, 0), (0.4, -34), (2, -34))},
        "tail": {"rotate": keys((0, 0), (0.4, -40), (2, -40))}},
        "slots": {"eyes": {"attachment": keys((0, "eyes_closed"))},
                  "body": {"color": keys((0, "#FFFFFF"), (0.4, "#D8D8F0"), (2, "#D8D8F0"))},
                  "head": {"color": keys((0, "#FFFFFF"), (0.4, "#D8D8F0"), (2, "#D8D8F0"))}}}
    # Peeking out from behind something: a look left and right, ears up, a blink.
    peek = {"name": "peek", "duration": 1.6, "bones": {
        "head": {"rotate": keys((0, 0), (0.4, 12), (0.8, -12), (1.2, 12), (1.6, 0))},
        "ear_l": {"rotate": keys((0, 0), (0.2, -10), (0.4, 0), (1.0, -10), (1.2, 0))},
        "ear_r": {"rotate": keys((0, 0), (0.2, 10), (0.4, 0), (1.0, 10), (1.2, 0))},
        "paw_l": {"translate": keys((0, [0, 0]), (0.3, [0, 120]), (1.6, [0, 120]))},
        "paw_r": {"translate": keys((0, [0, 0]), (0.3, [0, 120]), (1.6, [0, 120]))}},
        "slots": {"eyes": {"attachment": keys((0, "eyes_open"), (0.9, "eyes_closed"),
                                              (1.05, "eyes_open"))},
                  "mouth": {"attachment": keys((0, "mouth_open"))}}}
    jump = {"name": "jump", "duration": 0.8, "bones": {
        "root": {"translate": keys((0, [0, 0]), (0.4, [0, 90]), (0.8, [0, 0]))}}}
    return [idle, blink, eat, happy, sad, peek, jump]


def skeleton(slots, skins):
    return {
        "bones": BONES + [b for b in EXTRA_BONES if any(s[1] == b["name"] for s in slots)],
        "slots": [{"name": n, "bone": b, **({"attachment": a} if a else {})}
                  for n, b, a in slots],
        "skins": skins,
        "animations": animations(),
    }


EXTRA_BONES = []

# The dressed kitten: clothes slots between the kitten's own, each dressed by one skin per item.
DRESS_SLOTS = [("tail", "tail", "tail"), ("body", "body", "body"),
               ("trousers", "body", "trousers"), ("top", "body", "top"),
               ("paw_l", "paw_l", "paw"), ("paw_r", "paw_r", "paw"),
               ("shoe_l", "paw_l", "shoe"), ("shoe_r", "paw_r", "shoe"),
               ("ear_l", "ear_l", "ear"), ("ear_r", "ear_r", "ear"), ("head", "head", "head"),
               ("eyes", "eyes", "eyes_open"), ("mouth", "mouth", "mouth_closed"),
               ("glasses", "eyes", "glasses"), ("hat", "head", "hat"),
               ("bant", "head", "bant")]

CAPS = ["cap_hero", "cap_diver", "hat_party", "hat_crown"]
GLASSES = ["glasses_round", "glasses_star"]
TOPS = ["top_red", "top_stripes", "top_green"]
TROUSERS = ["pants_blue", "pants_yellow"]
SHOES = ["shoes_red", "shoes_purple"]


def dress_skins():
    d = "sprites/dressup/"
    skins = {"default": kitten_skin("orange")}
    for c in CAPS:
        skins[c] = {"hat": {"hat": att(d + c + ".png", (230, 130), (0, 150))}}
    skins["cap_bant"] = {"bant": {"bant": att(d + "cap_bant.png", (110, 70), (86, 130), -20)}}
    for g in GLASSES:
        skins[g] = {"glasses": {"glasses": att(d + g + ".png", (230, 90), (0, 2))}}
    for t in TOPS:
        skins[t] = {"top": {"top": att(d + t + ".png", (240, 130), (0, 24))}}
    for t in TROUSERS:
        skins[t] = {"trousers": {"trousers": att(d + t + ".png", (220, 100), (0, -44))}}
    for s in SHOES:
        skins[s] = {"shoe_l": {"shoe": att(d + s + ".png", (90, 60), (0, -2))},
                    "shoe_r": {"shoe": att(d + s + ".png", (-90, 60), (0, -2))}}
    return skins


def write_json(path, data):
    with open(path, "w") as out:
        json.dump(data, out, indent=1, sort_keys=False)
        out.write("\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "content")
    kdir = os.path.join(content, "sprites", "kitten")
    ddir = os.path.join(content, "sprites", "dressup")
    sdir = os.path.join(content, "skeletons")
    for d in (kdir, ddir, sdir):
        os.makedirs(d, exist_ok=True)
    pictures = {}
    for palette in ("orange", "grey"):
        pal = PALETTES[palette]
        for part, fn in (("body", body), ("head", head), ("ear", ear), ("paw", paw),
                         ("tail", tail)):
            pictures[os.path.join(kdir, palette + "_" + part + ".png")] = (fn, pal)
    for mode in ("open", "closed", "happy"):
        pictures[os.path.join(kdir, "eyes_" + mode + ".png")] = (eyes, mode)
    for mode in ("open", "closed"):
        pictures[os.path.join(kdir, "mouth_" + mode + ".png")] = (mouth, mode)
    for c in CAPS:
        pictures[os.path.join(ddir, c + ".png")] = (cap, c)
    pictures[os.path.join(ddir, "cap_bant.png")] = (lambda _: bant(), None)
    for g in GLASSES:
        pictures[os.path.join(ddir, g + ".png")] = (glasses, g)
    for t in TOPS:
        pictures[os.path.join(ddir, t + ".png")] = (top, t)
    for t in TROUSERS:
        pictures[os.path.join(ddir, t + ".png")] = (trousers, t)
    for s in SHOES:
        pictures[os.path.join(ddir, s + ".png")] = (shoe, s)
    only = os.environ.get("ONLY_SKELETONS")
    if not only:
        for path, (fn, arg) in pictures.items():
            fn(arg).save(path)
            print(os.path.relpath(path, content))
    for palette, name in (("orange", "kitten.json"), ("grey", "kitten_grey.json")):
        write_json(os.path.join(sdir, name), skeleton(KITTEN_SLOTS, {"default": kitten_skin(palette)}))
    write_json(os.path.join(sdir, "dressup_kitten.json"), skeleton(DRESS_SLOTS, dress_skins()))
    print("skeletons")


if __name__ == "__main__":
    main()
