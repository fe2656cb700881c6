#!/usr/bin/env python3
"""Sound effects of the painting and drawing games, written to content/sounds/painting/ (mono
16-bit, 22050 Hz). Built on the helpers of tools/make_blips.py; re-running gives byte-identical
files."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_blips import RATE, Noise, bell, frames_of, normalised, sweep, write  # noqa: E402


def swish(seconds, seed):
    """Soft filtered noise that swells and fades: a brush stroke."""
    noise = Noise(seed)
    n = frames_of(seconds)
    out, low = [], 0.0
    k = 1 - math.exp(-2 * math.pi * 1800 / RATE)
    for i in range(n):
        low += k * (noise.next() - low)
        t = i / n
        out.append(low * math.sin(math.pi * t) ** 1.5)
    return normalised(out, 0.5)


def click():
    """A plug snapping in: a short knock and a bright tick."""
    n = frames_of(0.12)
    out = []
    for i in range(n):
        t = i / RATE
        knock = math.sin(2 * math.pi * 220 * t) * math.exp(-t * 60)
        tick = math.sin(2 * math.pi * 2400 * t) * math.exp(-t * 160)
        out.append(0.6 * knock + 0.4 * tick)
    return normalised(out, 0.8)


def ding():
    return normalised(bell(0.35, 880), 0.6)


def found():
    return normalised(sweep(0.45, 600, 1400, shimmer_hz=18), 0.6)


SOUNDS = {
    "brush": lambda: swish(0.35, 7),
    "plug": click,
    "ding": ding,
    "found": found,
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "content", "sounds",
                                                             "painting")
    os.makedirs(out, exist_ok=True)
    for name, make in SOUNDS.items():
        write(os.path.join(out, name + ".wav"), make())
        print(name)


if __name__ == "__main__":
    main()
