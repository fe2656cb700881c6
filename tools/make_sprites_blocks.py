#!/usr/bin/env python3
"""Sprites of the playground scene into content/sprites/blocks/, drawn with the shapes of
make_sprites.py. Deterministic, so re-running it leaves the files unchanged.

    python3 tools/make_sprites_blocks.py [content/sprites/blocks] [names ...]

Anchor points the scene relies on: eye.png looks right (its pupil sits right of the centre, so
turning the eye about its centre turns the look); torch.png points up with its handle at the
bottom (turn it about 0.5, 0.12); shadow.png hangs from its top edge.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_sprites import (INK, WHITE, Picture, circle, ellipse, highlight, polygon, rbox,  # noqa: E402
                          rgb, ring, shade, soft_shadow, star, vgrad, with_alpha)
from make_sprites import write_sprites  # noqa: E402


def eye():
    pic = Picture(120, 120)
    pic.outlined(circle(60, 60, 50), WHITE, INK, 5)
    pic.fill(circle(84, 60, 22), rgb("#4D96FF"))
    pic.fill(circle(86, 60, 12), INK)
    pic.fill(circle(80, 52, 6), WHITE)
    return pic


def torch():
    pic = Picture(200, 360)
    beam = polygon([(82, 290), (118, 290), (196, 10), (4, 10)])

    def light(x, y):
        return with_alpha(rgb("#FFF3A0"), 0.15 + 0.55 * (y / 290.0))

    pic.fill(beam, light, soft=6)
    body = rbox(100, 318, 22, 36, 10)
    head = polygon([(70, 292), (130, 292), (122, 270), (78, 270)]).grow(3)
    pic.outlined(body, vgrad(rgb("#FF6B6B"), shade(rgb("#FF6B6B"), 0.3), 282, 354), rgb("#A34A5A"), 5)
    pic.outlined(head, rgb("#C9CED6"), rgb("#6C7480"), 5)
    pic.fill(rbox(100, 272, 22, 4, 3), rgb("#FFF7C2"))
    pic.fill(circle(100, 320, 7), rgb("#FFD93D"))
    return pic


def shadow():
    pic = Picture(200, 200)

    def dark(x, y):
        return (0.15, 0.1, 0.2, 0.35 * (1.0 - y / 200.0))

    pic.fill(ellipse(100, 100, 80, 96), dark, soft=10)
    return pic


def dot():
    pic = Picture(96, 96)
    pic.outlined(circle(48, 48, 38), rgb("#FF8FB1"), rgb("#C2557A"), 5)
    highlight(pic, 36, 34, 12, 7, 0.6)
    return pic


def soap_bubble():
    pic = Picture(140, 140)
    pic.fill(circle(70, 70, 62), (0.75, 0.9, 1.0, 0.35))
    pic.fill(ring(70, 70, 60, 4), (0.45, 0.7, 1.0, 0.8))
    highlight(pic, 48, 44, 18, 10, 0.8)
    return pic


def key():
    pic = Picture(220, 120)
    gold, line = rgb("#FFD93D"), rgb("#B8860B")
    shape = ring(56, 60, 34, 14) | rbox(140, 60, 70, 10, 5) | rbox(186, 78, 8, 16, 3) | rbox(160, 76, 7, 12, 3)
    pic.outlined(shape, gold, line, 5)
    highlight(pic, 46, 40, 14, 6, 0.5)
    return pic


def padlock():
    pic = Picture(180, 220)
    soft_shadow(pic, 90, 206, 70, 10, 0.25)
    pic.outlined(ring(90, 82, 46, 14) - rbox(90, 120, 70, 40, 0), rgb("#C9CED6"), rgb("#6C7480"), 5)
    pic.outlined(rbox(90, 146, 72, 58, 16), vgrad(rgb("#FFB347"), rgb("#E07B00"), 90, 200), rgb("#9A5200"), 6)
    pic.fill(circle(90, 136, 12), INK)
    pic.fill(rbox(90, 156, 5, 16, 3), INK)
    return pic


def frame():
    pic = Picture(200, 200)
    pic.outlined(rbox(100, 100, 86, 86, 24), rgb("#FFF4E0"), rgb("#C98B4F"), 10)
    pic.fill(rbox(100, 100, 66, 66, 14), rgb("#FFE7C2"))
    return pic


def sticker():
    pic = Picture(160, 160)
    heart = (circle(56, 62, 34) | circle(104, 62, 34) | polygon([(24, 72), (136, 72), (80, 140)]))
    pic.outlined(heart, rgb("#FF6B8B"), rgb("#B23A5A"), 6)
    highlight(pic, 48, 48, 14, 8, 0.6)
    return pic


def star_burst():
    pic = Picture(200, 200)
    pic.outlined(star(100, 104, 90, 42, 5), rgb("#FFD93D"), rgb("#E0A800"), 6)
    highlight(pic, 80, 70, 18, 9, 0.6)
    return pic


SPRITES = {
    "eye": eye,
    "torch": torch,
    "shadow": shadow,
    "dot": dot,
    "soap_bubble": soap_bubble,
    "key": key,
    "padlock": padlock,
    "frame": frame,
    "sticker": sticker,
    "star_burst": star_burst,
}


def main():
    write_sprites(SPRITES, "blocks")


if __name__ == "__main__":
    main()
