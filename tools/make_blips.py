#!/usr/bin/env python3
"""Writes the placeholder sound effects under content/sounds/: short sine blips, mono 16-bit
PCM at 22050 Hz. Deterministic, so re-running it leaves the files unchanged.

    python3 tools/make_blips.py [content/sounds]
"""
import math
import os
import struct
import sys
import wave

RATE = 22050


def blip(path, seconds, start_hz, end_hz, shimmer_hz=0.0):
    frames = int(RATE * seconds)
    phase = 0.0
    data = bytearray()
    for i in range(frames):
        t = i / frames
        hz = start_hz + (end_hz - start_hz) * t
        phase += 2 * math.pi * hz / RATE
        # Quick attack, smooth decay: no click at either end.
        envelope = min(1.0, i / (0.005 * RATE)) * (1 - t) ** 2
        wobble = 1.0 + (0.3 * math.sin(2 * math.pi * shimmer_hz * i / RATE) if shimmer_hz else 0.0)
        sample = 0.6 * envelope * wobble * math.sin(phase)
        data += struct.pack("<h", max(-32767, min(32767, int(sample * 32767))))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(data))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "content", "sounds")
    os.makedirs(out, exist_ok=True)
    # Lengths are whole numbers of frames at 22050 Hz, so the durations are exact.
    blip(os.path.join(out, "sparkle.wav"), 0.4, 1200, 2400, shimmer_hz=30)
    blip(os.path.join(out, "pop.wav"), 0.1, 600, 180)


if __name__ == "__main__":
    main()
