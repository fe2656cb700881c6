#!/usr/bin/env python3
"""Draws the pictures of the services: the house adverts (content/ads/: banners, interstitials,
the frames of the video advert, the close button) and the service buttons and icons
(content/sprites/services/). Built on the shapes and pictures of make_sprites.py, with the
kittens reused at any size and place through a scaling view. Deterministic: re-running it leaves
the files unchanged.

    python3 tools/make_sprites_services.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_sprites as ms  # noqa: E402
from make_sprites import (PALETTES, WHITE, Picture, Shape, circle, ellipse, polygon, rbox,  # noqa
                          rgb, ring, segment, shade, star, vgrad, with_alpha, highlight,
                          soft_shadow)


class View:
    """Draws onto `pic` with every shape scaled by `s` and moved by (dx, dy), so drawing code
    written for one frame (the kittens' 400 x 440) lands anywhere at any size."""

    def __init__(self, pic, s, dx, dy):
        self.pic, self.s, self.dx, self.dy = pic, s, dx, dy
        self.w, self.h = pic.w, pic.h

    def shape(self, shape):
        f, s, dx, dy = shape.f, self.s, self.dx, self.dy
        x0, y0, x1, y1 = shape.box
        return Shape(lambda x, y: f((x - dx) / s, (y - dy) / s) * s,
                     (x0 * s + dx, y0 * s + dy, x1 * s + dx, y1 * s + dy))

    def color(self, c):
        if not callable(c):
            return c
        s, dx, dy = self.s, self.dx, self.dy
        return lambda x, y: c((x - dx) / s, (y - dy) / s)

    def fill(self, shape, color, soft=1.0):
        self.pic.fill(self.shape(shape), self.color(color), max(1.0, soft * self.s))

    def outlined(self, shape, color, line, width):
        self.fill(shape.grow(width), line)
        self.fill(shape, color)

    def paint(self, func, box=None):
        s, dx, dy = self.s, self.dx, self.dy
        x0, y0, x1, y1 = box or (0, 0, 400, 440)
        self.pic.paint(lambda x, y: func((x - dx) / s, (y - dy) / s),
                       (int(x0 * s + dx), int(y0 * s + dy), int(math.ceil(x1 * s + dx)),
                        int(math.ceil(y1 * s + dy))))


def kitten_at(pic, cx, top, height, palette="orange", happy=True, eyes=None):
    s = height / 440.0
    v = View(pic, s, cx - 200 * s, top)
    pal = PALETTES[palette]
    ms.kitten_body(v, pal, happy)
    ms.kitten_head(v, pal)
    ms.kitten_eyes(v, eyes or ("happy" if happy else "open"))


def backdrop(pic, top, bottom):
    pic.fill(rbox(pic.w / 2, pic.h / 2, pic.w / 2 + 2, pic.h / 2 + 2, 0),
             vgrad(rgb(top), rgb(bottom), 0, pic.h))


def play_badge(pic, cx, cy, r):
    line = rgb("#2E8B3A")
    pic.fill(circle(cx, cy + r * 0.08, r), with_alpha(line, 0.35), soft=4)
    pic.fill(circle(cx, cy, r), vgrad(rgb("#8CE06A"), rgb("#3DB24A"), cy - r, cy + r))
    tri = polygon([(cx - r * 0.3, cy - r * 0.45), (cx - r * 0.3, cy + r * 0.45),
                   (cx + r * 0.5, cy)]).grow(r * 0.08)
    pic.fill(tri, WHITE)


def fish(pic, cx, cy, r, color="#5EC8FF"):
    body = ellipse(cx, cy, r, r * 0.6)
    tail = polygon([(cx + r * 0.8, cy), (cx + r * 1.5, cy - r * 0.55), (cx + r * 1.5, cy + r * 0.55)])
    pic.fill((body | tail).grow(r * 0.06), shade(rgb(color), -0.3))
    pic.fill(body | tail, rgb(color))
    pic.fill(circle(cx - r * 0.45, cy - r * 0.1, r * 0.14), ms.INK)


def cake(pic, cx, cy, r):
    pic.fill(rbox(cx, cy + r * 0.35, r, r * 0.55, r * 0.15), rgb("#F5B971"))
    pic.fill(rbox(cx, cy - r * 0.15, r * 1.02, r * 0.22, r * 0.2), rgb("#FF9EBB"))
    for k in (-0.6, 0, 0.6):
        pic.fill(circle(cx + k * r, cy - r * 0.3, r * 0.14), rgb("#FF4F7B"))
    pic.fill(segment(cx, cy - r * 0.5, cx, cy - r * 0.9, r * 0.06), rgb("#7FD3FF"))
    pic.fill(ellipse(cx, cy - r, r * 0.08, r * 0.13), rgb("#FFD23F"))


def apple(pic, cx, cy, r):
    pic.fill(circle(cx - r * 0.35, cy, r * 0.7) | circle(cx + r * 0.35, cy, r * 0.7),
             rgb("#FF5A5F"))
    pic.fill(segment(cx, cy - r * 0.55, cx + r * 0.1, cy - r * 0.95, r * 0.07), rgb("#8B5A2B"))
    pic.fill(ellipse(cx + r * 0.35, cy - r * 0.85, r * 0.28, r * 0.13), rgb("#6CCB5F"))
    highlight(pic, cx - r * 0.45, cy - r * 0.3, r * 0.2, r * 0.12)


THEMES = {
    "fishing": ("#7FD3FF", "#2C7CC9", fish),
    "cake": ("#FFE3F0", "#FF9EBB", cake),
    "fruit": ("#E8FFD9", "#8CE06A", apple),
}


def interstitial(theme):
    """A full-screen house advert: a happy kitten, the game's thing, a big play badge."""
    top, bottom, thing = THEMES[theme]
    pic = Picture(640, 360)
    backdrop(pic, top, bottom)
    for k in range(7):
        pic.fill(star(60 + k * 90, 40 + (k % 2) * 24, 14, 6, 5), with_alpha(WHITE, 0.55))
    kitten_at(pic, 190, 70, 280, "orange" if theme != "fruit" else "grey")
    thing(pic, 420, 190, 70)
    play_badge(pic, 560, 290, 46)
    return pic


def banner(theme):
    top, bottom, thing = THEMES[theme]
    pic = Picture(640, 80)
    backdrop(pic, top, bottom)
    view = View(pic, 72 / 300.0, 40 - 200 * 72 / 300.0, 6)  # the head only
    ms.kitten_head(view, PALETTES["orange"])
    ms.kitten_eyes(view, "happy")
    thing(pic, 320, 40, 26)
    play_badge(pic, 590, 40, 30)
    return pic


def video_frame(k):
    """The video advert: a kitten fishing, the fish jumping a little higher on every frame."""
    pic = Picture(480, 270)
    backdrop(pic, "#9ED8FF", "#2C7CC9")
    pic.fill(rbox(240, 250, 242, 22, 0), rgb("#1F5F9E"))
    kitten_at(pic, 120, 50, 200, "grey", happy=k % 2 == 0)
    jump = math.sin(k * math.pi / 4.0)
    fish(pic, 330, 200 - 90 * jump, 34, "#FFB36B")
    for i in range(3):
        pic.fill(ring(330, 236, 18 + i * 14 + k * 3, 2.5), with_alpha(WHITE, 0.5 - i * 0.15))
    return pic


def close_button():
    pic = Picture(160, 160)
    pic.fill(circle(80, 84, 70), with_alpha(rgb("#6B1E2E"), 0.4), soft=4)
    pic.fill(circle(80, 80, 70), vgrad(rgb("#FF8A8A"), rgb("#E04848"), 10, 150))
    cross = segment(52, 52, 108, 108, 10) | segment(108, 52, 52, 108, 10)
    pic.fill(cross, WHITE)
    return pic


def app_icon():
    pic = Picture(256, 256)
    pic.fill(rbox(128, 128, 120, 120, 44), vgrad(rgb("#FFE3B3"), rgb("#FFB36B"), 8, 248))
    view = View(pic, 220 / 300.0, 128 - 200 * 220 / 300.0, 30)
    ms.kitten_head(view, PALETTES["orange"])
    ms.kitten_eyes(view, "happy")
    return pic


def round_icon(top, bottom, mark):
    pic = Picture(256, 256)
    line = shade(rgb(bottom), -0.35)
    soft_shadow(pic, 128, 232, 104, 18, 0.3)
    pic.fill(circle(128, 128, 110), line)
    pic.fill(circle(128, 122, 104), vgrad(rgb(top), rgb(bottom), 20, 230))
    highlight(pic, 100, 66, 48, 20, 0.4)
    mark(pic)
    return pic


def video_button():
    """The video button: a film screen with a play triangle."""
    def mark(pic):
        pic.fill(rbox(128, 124, 62, 46, 12), WHITE)
        pic.fill(polygon([(114, 100), (114, 148), (150, 124)]).grow(4), rgb("#8F5CF0"))
        for x in (82, 174):
            for y in (92, 124, 156):
                pic.fill(rbox(x, y, 6, 6, 2), rgb("#8F5CF0"))
    return round_icon("#C9A2FF", "#8F5CF0", mark)


def lock_badge():
    pic = Picture(128, 128)
    pic.fill(circle(64, 64, 58), rgb("#FFD23F"))
    pic.fill(ring(64, 50, 20, 7) & rbox(64, 40, 30, 24, 0), rgb("#8B5A2B"))
    pic.fill(rbox(64, 76, 28, 22, 6), rgb("#8B5A2B"))
    pic.fill(circle(64, 74, 6), rgb("#FFD23F"))
    return pic


def gift():
    pic = Picture(256, 256)
    pic.fill(rbox(128, 160, 84, 66, 12), rgb("#FF6F91"))
    pic.fill(rbox(128, 92, 96, 22, 10), rgb("#FF4F7B"))
    pic.fill(rbox(128, 150, 14, 80, 0), rgb("#FFD23F"))
    pic.fill(ellipse(104, 62, 28, 18) | ellipse(152, 62, 28, 18), rgb("#FFD23F"))
    return pic


def rate_button():
    """Rate: a big heart with a star."""
    def mark(pic):
        heart = (circle(104, 108, 30) | circle(152, 108, 30)
                 | polygon([(76, 120), (180, 120), (128, 178)]))
        pic.fill(heart, WHITE)
        pic.fill(star(128, 118, 20, 9, 5), rgb("#FFD23F"))
    return round_icon("#FFB3C7", "#FF5C8A", mark)


def rate_gate():
    """The grown-up way in: a padlock with a star, held to open."""
    def mark(pic):
        pic.fill(ring(128, 104, 30, 10) & rbox(128, 90, 44, 34, 0), WHITE)
        pic.fill(rbox(128, 144, 44, 34, 10), WHITE)
        pic.fill(star(128, 144, 18, 8, 5), rgb("#FFB000"))
    return round_icon("#FFE08A", "#FFB000", mark)


def never_button():
    def mark(pic):
        pic.fill(segment(92, 88, 164, 160, 14) | segment(164, 88, 92, 160, 14), WHITE)
    return round_icon("#D0D4DC", "#8A93A6", mark)


def accept_button():
    def mark(pic):
        pic.fill(segment(82, 126, 116, 160, 16) | segment(116, 160, 176, 90, 16), WHITE)
    return round_icon("#8CE06A", "#3DB24A", mark)


def hold_ring():
    """The ring that fills while the grown-up gate is held (drawn with a radial fill)."""
    pic = Picture(256, 256)
    pic.fill(ring(128, 128, 112, 14), rgb("#FF5C8A"))
    return pic


def panel():
    pic = Picture(400, 300)
    pic.fill(rbox(200, 154, 190, 140, 40), with_alpha(rgb("#6B3E1E"), 0.3), soft=6)
    pic.fill(rbox(200, 148, 186, 136, 36), vgrad(rgb("#FFF6E0"), rgb("#FFE0B0"), 12, 284))
    pic.fill(rbox(200, 148, 186, 136, 36) - rbox(200, 148, 176, 126, 30),
             rgb("#FFB36B"))
    return pic


def promo_card():
    """The promotion of our fishing game: a kitten, a fish and a play badge on a card."""
    pic = Picture(400, 300)
    pic.fill(rbox(200, 150, 192, 142, 40), vgrad(rgb("#9ED8FF"), rgb("#2C7CC9"), 8, 292))
    kitten_at(pic, 120, 40, 230, "orange")
    fish(pic, 270, 120, 40, "#FFB36B")
    play_badge(pic, 300, 226, 44)
    return pic


ADS = {
    "banner_fishing": lambda: banner("fishing"),
    "banner_cake": lambda: banner("cake"),
    "inter_fishing": lambda: interstitial("fishing"),
    "inter_cake": lambda: interstitial("cake"),
    "inter_fruit": lambda: interstitial("fruit"),
    "video_0": lambda: video_frame(0),
    "video_1": lambda: video_frame(1),
    "video_2": lambda: video_frame(2),
    "video_3": lambda: video_frame(3),
    "close": close_button,
}

SPRITES = {
    "app_icon_large": app_icon,
    "button_video": video_button,
    "badge_lock": lock_badge,
    "gift": gift,
    "button_rate": rate_button,
    "button_gate": rate_gate,
    "button_never": never_button,
    "button_accept": accept_button,
    "panel": panel,
    "hold_ring": hold_ring,
    "promo_fishing": promo_card,
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    content = os.path.join(here, "..", "content")
    for folder, table in (("ads", ADS), (os.path.join("sprites", "services"), SPRITES)):
        out = os.path.join(content, folder)
        os.makedirs(out, exist_ok=True)
        for name, make in table.items():
            make().save(os.path.join(out, name + ".png"))
            print(os.path.join(folder, name + ".png"))


if __name__ == "__main__":
    main()
