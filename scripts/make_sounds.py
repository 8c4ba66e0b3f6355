#!/usr/bin/env python3
"""Makes the new-order notification sounds in assets/songs/.

They are our own short synthesised tones (no recordings), so they carry no
third-party licence. ring.mp3 needs `lame` (Debian package lame); the others
are plain 16-bit mono WAV files. Run from the repository root:

    python3 scripts/make_sounds.py
"""
import math
import os
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "songs")


def envelope(i, n, attack=0.01, release=0.25):
    t = i / RATE
    total = n / RATE
    if t < attack:
        return t / attack
    tail = total - t
    return min(1.0, tail / release) if tail < release else 1.0


def tone(freq, seconds, shape="sine", volume=0.5, partials=(1.0,)):
    n = int(seconds * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        if shape == "square":
            v = 1.0 if math.sin(2 * math.pi * freq * t) >= 0 else -1.0
            v *= 0.5
        else:
            v = sum(a * math.sin(2 * math.pi * freq * (k + 1) * t) for k, a in enumerate(partials))
            v /= sum(partials)
        out.append(v * volume * envelope(i, n))
    return out


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def chord(freqs, seconds, volume=0.45):
    parts = [tone(f, seconds, volume=volume / len(freqs)) for f in freqs]
    return [sum(s) for s in zip(*parts)]


def write_wav(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32000)) for s in samples))


def sounds():
    bell = (1.0, 0.5, 0.25, 0.12)
    yield "ring.mp3", (tone(880, 0.35, partials=bell) + tone(660, 0.35, partials=bell)
                       + silence(0.1) + tone(880, 0.35, partials=bell)
                       + tone(660, 0.5, partials=bell))
    yield "musical.wav", sum((tone(f, 0.18, partials=(1.0, 0.3)) for f in (523, 659, 784, 1047)), [])
    yield "arcade.wav", sum((tone(f, 0.07, shape="square", volume=0.3)
                             for f in (330, 440, 554, 659, 880, 1109)), [])
    yield "interface.wav", tone(1200, 0.08) + silence(0.05) + tone(1600, 0.12)
    yield "access_allowed.wav", tone(740, 0.15) + tone(988, 0.3)
    yield "success_tone.wav", chord((523, 659, 784), 0.6)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, samples in sounds():
        target = os.path.join(OUT, name)
        if name.endswith(".mp3"):
            with tempfile.TemporaryDirectory() as tmp:
                wav = os.path.join(tmp, "ring.wav")
                write_wav(wav, samples)
                try:
                    subprocess.run(["lame", "--quiet", "-b", "64", "-m", "m", wav, target], check=True)
                except FileNotFoundError:
                    sys.exit("lame is needed for ring.mp3 (apt install lame)")
        else:
            write_wav(target, samples)
        print(name, os.path.getsize(target), "bytes")


if __name__ == "__main__":
    main()
