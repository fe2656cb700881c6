#!/usr/bin/env python3
"""Writes the character games' own sounds under content/sounds/characters/, mono 16-bit PCM at
22050 Hz, with the writer of tools/make_blips.py. Deterministic.

    python3 tools/make_sounds_characters.py [content/sounds/characters]

| file      | seconds | used for                                  |
|-----------|---------|-------------------------------------------|
| meow.wav  | 0.45    | a kitten found in hide and seek           |
| splash.wav| 0.35    | a fish or rubbish on the hook             |
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_blips import RATE, frames_of, write  # noqa: E402


def meow():
    n = frames_of(0.45)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / n
        # "mi-aow": the pitch rises, then falls; a soft start and a long tail
        f = 620 + 380 * math.sin(math.pi * min(1.0, t * 1.6)) - 260 * max(0.0, t - 0.55)
        phase += 2 * math.pi * f / RATE
        env = min(1.0, t * 12) * (1 - t) ** 1.4
        voice = math.sin(phase) + 0.35 * math.sin(2 * phase) + 0.15 * math.sin(3 * phase)
        out.append(0.42 * env * voice)
    return out


def splash():
    rng = random.Random(1234)
    n = frames_of(0.35)
    out, low = [], 0.0
    for i in range(n):
        t = i / n
        low += (rng.uniform(-1, 1) - low) * 0.25  # softened noise
        bubble = math.sin(2 * math.pi * (300 + 500 * t) * i / RATE) * (1 - t) * 0.3
        out.append((0.6 * low + bubble) * min(1.0, t * 40) * (1 - t) ** 2)
    return out


SOUNDS = {"meow": meow, "splash": splash}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "content", "sounds",
                                                             "characters")
    os.makedirs(out, exist_ok=True)
    for name, fn in SOUNDS.items():
        write(os.path.join(out, name + ".wav"), fn())
        print(name)


if __name__ == "__main__":
    main()
