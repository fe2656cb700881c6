#!/usr/bin/env python3
"""Writes the sound effects of the catching and cutting games into content/sounds/catching/
(mono 16-bit PCM, 22050 Hz) with the helpers of tools/make_blips.py. Deterministic.

    python3 tools/make_sounds_catching.py [content/sounds/catching]

| file       | seconds | used for                                   |
|------------|---------|--------------------------------------------|
| scrub.wav  | 0.18    | the brush rubbing a spot                   |
| catch.wav  | 0.15    | a germ caught, a fruit in the basket       |
| swish.wav  | 0.2     | the blade cutting                          |
| boom.wav   | 0.5     | a bomb                                     |
| tick.wav   | 0.08    | the countdown                              |
| bump.wav   | 0.25    | the car hitting a barrier, a wrong fruit   |
| splash.wav | 0.4     | the car in a swamp                         |
| ding.wav   | 0.3     | a reward collected                         |
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_blips import RATE, Noise, add, bell, chomp, envelope, frames_of, normalised, silence, sweep, write  # noqa: E402


def noise_burst(seconds, seed, cutoff, power=1.5):
    n = frames_of(seconds)
    noise = Noise(seed)
    low = 0.0
    k = 1 - math.exp(-2 * math.pi * cutoff / RATE)
    out = []
    for i in range(n):
        low += k * (noise.next() - low)
        out.append(envelope(i, n, attack=0.004, power=power) * low)
    return out


def scrub():
    out = silence(0.18)
    add(out, noise_burst(0.08, 7, 5000), 0.0)
    add(out, noise_burst(0.08, 9, 4200), 0.09)
    return normalised(out, 0.5)


def boom():
    out = silence(0.5)
    add(out, chomp(0.5, 3, 300), 0.0)
    add(out, sweep(0.4, 120, 40), 0.0, 0.8)
    return normalised(out, 0.7)


def splash():
    out = silence(0.4)
    add(out, noise_burst(0.35, 11, 1500, power=2.0), 0.0)
    add(out, sweep(0.3, 500, 200), 0.05, 0.4)
    return normalised(out, 0.55)


SOUNDS = {
    "scrub": scrub,
    "catch": lambda: normalised(sweep(0.15, 600, 1300), 0.55),
    "swish": lambda: normalised(noise_burst(0.2, 5, 3000, power=1.0), 0.5),
    "boom": boom,
    "tick": lambda: normalised(bell(0.08, 1800), 0.4),
    "bump": lambda: normalised(sweep(0.25, 220, 90), 0.6),
    "splash": splash,
    "ding": lambda: normalised(bell(0.3, 1320), 0.5),
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "content", "sounds", "catching")
    os.makedirs(out, exist_ok=True)
    for name, make in SOUNDS.items():
        write(os.path.join(out, name + ".wav"), make())
        print(name)


if __name__ == "__main__":
    main()
