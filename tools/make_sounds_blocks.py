#!/usr/bin/env python3
"""Sounds of the playground scene into content/sounds/blocks/: the countdown tick and a springy
"boing" for the buttons. Built with the helpers of make_blips.py; deterministic, so re-running it
leaves the files unchanged.

    python3 tools/make_sounds_blocks.py [content/sounds/blocks]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_blips import add, bell, normalised, silence, sweep, write  # noqa: E402


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "content", "sounds", "blocks")
    os.makedirs(out, exist_ok=True)
    tick = silence(0.15)
    add(tick, bell(0.12, 1318.5), 0, 0.6)
    add(tick, sweep(0.03, 2600, 1800, power=3.0), 0, 0.3)
    write(os.path.join(out, "tick.wav"), normalised(tick, 0.5))
    boing = silence(0.35)
    add(boing, sweep(0.35, 220, 520, shimmer_hz=18, power=1.5), 0, 0.7)
    write(os.path.join(out, "boing.wav"), normalised(boing, 0.5))
    for name in ("tick", "boing"):
        print(name)


if __name__ == "__main__":
    main()
