#!/usr/bin/env python3
"""Writes the sound effects under content/sounds/: short synthesised sounds, mono 16-bit PCM at
22050 Hz. Deterministic (the noise comes from a fixed-seed generator), so re-running it leaves
the files unchanged.

    python3 tools/make_blips.py [content/sounds]

| file        | seconds | used for                                      |
|-------------|---------|-----------------------------------------------|
| pop.wav     | 0.1     | picking something up, a star popping out      |
| sparkle.wav | 0.4     | the closing sparkle of a finished mini-game   |
| jingle.wav  | 1.2     | a happy little tune at the end                |
| tap.wav     | 0.08    | pressing a button                             |
| munch.wav   | 0.5     | the kitten eating                             |

Tests rely on the lengths of pop.wav and sparkle.wav; keep them when changing the sounds.
"""
import math
import os
import struct
import sys
import wave

RATE = 22050


def frames_of(seconds):
    return int(round(RATE * seconds))


def write(path, samples):
    data = bytearray()
    for s in samples:
        data += struct.pack("<h", max(-32767, min(32767, int(s * 32767))))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(data))


def silence(seconds):
    return [0.0] * frames_of(seconds)


def add(into, sound, at_seconds, gain=1.0):
    start = frames_of(at_seconds)
    for i, s in enumerate(sound):
        if start + i < len(into):
            into[start + i] += s * gain


def envelope(i, n, attack=0.005, power=2.0):
    """Quick attack, smooth decay to zero: no click at either end."""
    return min(1.0, i / (attack * RATE)) * (1 - i / n) ** power


def sweep(seconds, start_hz, end_hz, shimmer_hz=0.0, power=2.0):
    n = frames_of(seconds)
    phase = 0.0
    out = []
    for i in range(n):
        t = i / n
        phase += 2 * math.pi * (start_hz + (end_hz - start_hz) * t) / RATE
        wobble = 1.0 + (0.3 * math.sin(2 * math.pi * shimmer_hz * i / RATE) if shimmer_hz else 0)
        out.append(envelope(i, n, power=power) * wobble * math.sin(phase))
    return out


def bell(seconds, hz):
    """A soft bell: the fundamental with two quiet partials, decaying."""
    n = frames_of(seconds)
    out = []
    for i in range(n):
        t = i / RATE
        v = (math.sin(2 * math.pi * hz * t) + 0.35 * math.sin(2 * math.pi * 2 * hz * t)
             + 0.15 * math.sin(2 * math.pi * 3.01 * hz * t))
        out.append(envelope(i, n, attack=0.004, power=2.5) * v / 1.5)
    return out


class Noise:
    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return self.state / 0x3FFFFFFF - 1.0


def chomp(seconds, seed, cutoff):
    """A soft crunchy bite: low-passed noise with a low thump under it."""
    n = frames_of(seconds)
    noise = Noise(seed)
    low = 0.0
    k = 1 - math.exp(-2 * math.pi * cutoff / RATE)
    out = []
    for i in range(n):
        low += k * (noise.next() - low)
        thump = math.sin(2 * math.pi * (140 - 60 * i / n) * i / RATE)
        out.append(envelope(i, n, attack=0.008, power=1.5) * (0.9 * low + 0.5 * thump))
    return out


def normalised(samples, peak):
    top = max(abs(s) for s in samples) or 1.0
    return [s * peak / top for s in samples]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "content", "sounds")
    os.makedirs(out, exist_ok=True)

    write(os.path.join(out, "pop.wav"), normalised(sweep(0.1, 620, 180), 0.6))

    sparkle = silence(0.4)
    for k, hz in enumerate((1760, 2217, 2637, 3520)):
        add(sparkle, bell(0.4 - k * 0.07, hz), k * 0.07, 0.5)
    add(sparkle, sweep(0.4, 1200, 2400, shimmer_hz=30), 0, 0.25)
    write(os.path.join(out, "sparkle.wav"), normalised(sparkle, 0.6))

    # C5 E5 G5 then C6 held: a little "ta-da".
    jingle = silence(1.2)
    for at, hz, length in ((0.0, 523.25, 0.3), (0.12, 659.25, 0.3), (0.24, 783.99, 0.3),
                           (0.38, 1046.5, 0.8), (0.38, 783.99, 0.8)):
        add(jingle, bell(length, hz), at, 0.5)
    add(jingle, sweep(0.5, 2000, 3200, shimmer_hz=24), 0.5, 0.12)
    write(os.path.join(out, "jingle.wav"), normalised(jingle, 0.6))

    write(os.path.join(out, "tap.wav"), normalised(sweep(0.08, 900, 500, power=3.0), 0.45))

    munch = silence(0.5)
    for k, at in enumerate((0.0, 0.17, 0.33)):
        add(munch, chomp(0.15, 7 + k, 1800 - 300 * k), at)
    write(os.path.join(out, "munch.wav"), normalised(munch, 0.6))


if __name__ == "__main__":
    main()
