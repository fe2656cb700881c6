#!/usr/bin/env python3
"""Writes the menu's music loop, content/sounds/menu/music.wav: eight seconds of a cheerful tune
in C major at 120 beats a minute (a marimba-like melody over plucked bass and soft chords), mono
16-bit PCM at 22050 Hz. Every note dies away inside the loop and the tail of the last bar is
folded back onto the start, so it loops without a click. Deterministic.

    python3 tools/make_sounds_menu.py [content/sounds/menu]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_blips import RATE, frames_of, write  # noqa: E402

BEAT = 0.5  # seconds
BARS = 4
LENGTH = BARS * 4 * BEAT


def hz(note):
    """MIDI note number to frequency."""
    return 440.0 * 2 ** ((note - 69) / 12.0)


def tone(freq, seconds, partials, decay):
    n = frames_of(seconds)
    out = [0.0] * n
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / 0.006) * math.exp(-t * decay)
        v = 0.0
        for k, (mult, gain) in enumerate(partials):
            v += gain * math.sin(2 * math.pi * freq * mult * t)
        out[i] = v * env
    return out


def marimba(note, seconds):
    return tone(hz(note), seconds, [(1, 1.0), (4, 0.18), (10, 0.04)], 6.0)


def pluck(note, seconds):
    return tone(hz(note), seconds, [(1, 1.0), (2, 0.35), (3, 0.12)], 4.5)


def pad(note, seconds):
    return tone(hz(note), seconds, [(1, 1.0), (2, 0.2)], 1.6)


# (beat, note, length in beats); C4 = 60.
MELODY = [(0, 72, 1), (1, 76, 1), (2, 79, 1), (3, 76, 1),
          (4, 77, 1), (5, 81, 1), (6, 79, 2),
          (8, 76, 0.5), (8.5, 77, 0.5), (9, 79, 1), (10, 84, 1), (11, 79, 1),
          (12, 77, 1), (13, 74, 1), (14, 72, 2)]
BASS = [(0, 48), (2, 55), (4, 53), (6, 55), (8, 57), (10, 52), (12, 53), (14, 55)]
CHORDS = [(0, (60, 64, 67)), (4, (60, 65, 69)), (8, (57, 60, 64)), (12, (59, 62, 67))]


def music():
    total = frames_of(LENGTH)
    mix = [0.0] * (total + frames_of(2.0))

    def put(sound, beat, gain):
        start = frames_of(beat * BEAT)
        for i, s in enumerate(sound):
            mix[start + i] += s * gain

    for beat, note, length in MELODY:
        put(marimba(note, max(length * BEAT, 0.4) + 0.4), beat, 0.32)
    for beat, note in BASS:
        put(pluck(note, 1.2), beat, 0.28)
    for beat, notes in CHORDS:
        for note in notes:
            put(pad(note, 2.4), beat, 0.07)
    # The tail beyond the loop sounds again over its start.
    for i in range(total, len(mix)):
        mix[i - total] += mix[i]
    out = mix[:total]
    peak = max(abs(s) for s in out) or 1.0
    return [s * 0.8 / peak for s in out]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "content", "sounds",
                                                             "menu")
    os.makedirs(out, exist_ok=True)
    write(os.path.join(out, "music.wav"), music())
    print("music")


if __name__ == "__main__":
    main()
