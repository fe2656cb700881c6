#!/usr/bin/env python3
"""Draws the pictures of the pause panel, the in-game music switch and the confetti into
content/sprites/polish/, with the drawing helpers of make_sprites.py (unchanged). Deterministic,
so re-running it leaves the files unchanged. The pause panel's continue and home pictures and the
music-on picture are the menu's own (sprites/button_play.png, button_home.png, button_music.png).

    python3 tools/make_sprites_polish.py [content/sprites/polish]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_sprites import (WHITE, Picture, circle, highlight, polygon, rbox, rgb, segment, shade,  # noqa: E402
                          soft_shadow, vgrad, with_alpha, ellipse)
from make_sprites import write_sprites  # noqa: E402


def round_base(top, bottom):
    """The round button of the menu: a rimmed disc with a soft shadow and a highlight."""
    pic = Picture(280, 280)
    line = shade(rgb(bottom), -0.35)
    soft_shadow(pic, 140, 252, 116, 20, 0.3)
    pic.fill(circle(140, 140, 120), line)
    pic.fill(circle(140, 134, 114), vgrad(rgb(top), rgb(bottom), 24, 250))
    pic.fill(circle(140, 134, 114) - circle(140, 124, 112), with_alpha(shade(rgb(bottom), -0.2), 0.6))
    highlight(pic, 112, 70, 54, 24, 0.45)
    return pic, line


def music_note():
    return (ellipse(104, 182, 26, 20) | ellipse(176, 166, 26, 20)
            | segment(126, 180, 126, 82, 8) | segment(198, 164, 198, 68, 8)
            | polygon([(118, 74), (206, 56), (206, 86), (118, 104)]))


def button_music_off():
    """Grey, a faded note struck through: music is off (press to bring it back)."""
    pic, line = round_base("#D6D3DC", "#9C97A8")
    note = music_note()
    pic.fill(note, with_alpha(WHITE, 0.7))
    bar = segment(74, 70, 206, 206, 11)
    pic.fill(bar.grow(5), with_alpha(line, 0.5), soft=4)
    pic.fill(bar, rgb("#FF5A6E"))
    return pic


def button_quit():
    """Red, a white cross: leave the game."""
    pic, line = round_base("#FF9A8C", "#E8453A")
    cross = segment(96, 90, 184, 178, 17) | segment(184, 90, 96, 178, 17)
    pic.fill(cross.grow(5), with_alpha(line, 0.35), soft=4)
    pic.fill(cross, WHITE)
    return pic


def pause_panel():
    """A rounded cream card with a pink rim, room for three round buttons in a row."""
    pic = Picture(1000, 400)
    soft_shadow(pic, 500, 372, 470, 26, 0.3)
    pic.fill(rbox(500, 196, 488, 186, 90), rgb("#F08FB0"))
    pic.fill(rbox(500, 192, 476, 174, 80), vgrad(rgb("#FFF8EC"), rgb("#FFE6C7"), 20, 370))
    highlight(pic, 400, 50, 330, 16, 0.5)
    return pic


def title_banner():
    """A cream ribbon with a pink rim behind a game's title, so no scenery shows through it."""
    pic = Picture(1000, 170)
    soft_shadow(pic, 500, 150, 470, 16, 0.22)
    pic.fill(rbox(500, 82, 488, 72, 68), rgb("#F6A9C1"))
    pic.fill(rbox(500, 80, 478, 62, 60), vgrad(rgb("#FFFBF3"), rgb("#FFEFD9"), 18, 142))
    highlight(pic, 420, 34, 320, 10, 0.5)
    return pic


def confetti():
    """A small white rounded strip; the particle system tints each piece its own colour."""
    pic = Picture(32, 20)
    pic.fill(rbox(16, 10, 14, 8, 3), WHITE)
    pic.fill(rbox(16, 7, 11, 2, 1), with_alpha(shade(WHITE, -0.1), 0.5))
    return pic


SPRITES = {
    "button_music_off": button_music_off,
    "button_quit": button_quit,
    "pause_panel": pause_panel,
    "title_banner": title_banner,
    "confetti": confetti,
}


def main():
    write_sprites(SPRITES, "polish")


if __name__ == "__main__":
    main()
