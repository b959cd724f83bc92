#!/usr/bin/python3
"""Synthesises the game's sound effects into the folder "Sounds".

Usage: /usr/bin/python3 tools/sounds/make_sounds.py [OUTPUT-FOLDER | --help | --version]

Run from anywhere; the folder defaults to "Sounds" in the source tree.
Only the standard library is used; the output is deterministic.
"""
import math
import os
import random
import struct
import sys
import wave

from loudness import loudness

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from toolinfo import answer_information_options  # noqa: E402

RATE = 22050
# Every effect is brought to one loudness (not to one peak, which left the
# sustained game-over phrase far louder than the short drop).
LOUDNESS = -17.5
PEAK = 0.95


def envelope(t, attack, decay):
    """Linear attack, exponential decay (time constant `decay` seconds)."""
    if t < attack:
        return t / attack
    return math.exp(-(t - attack) / decay)


def lowpass(samples, cutoff):
    """One-pole low-pass filter; cutoff in hertz, a number or a function of time."""
    out, y = [], 0.0
    for i, x in enumerate(samples):
        c = cutoff(i / RATE) if callable(cutoff) else cutoff
        a = 1.0 - math.exp(-2.0 * math.pi * c / RATE)
        y += a * (x - y)
        out.append(y)
    return out


def highpass(samples, cutoff):
    low = lowpass(samples, cutoff)
    return [x - l for x, l in zip(samples, low)]


def mix(*tracks):
    length = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(length)]


def silence(seconds):
    return [0.0] * int(RATE * seconds)


def noise(seconds, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(int(RATE * seconds))]


def tone(freq, seconds, attack=0.005, decay=0.2, harmonics=(1.0,), vibrato=0.0):
    out, phase = [], 0.0
    for i in range(int(RATE * seconds)):
        t = i / RATE
        f = freq * (1.0 + vibrato * math.sin(2 * math.pi * 5.5 * t))
        phase += 2 * math.pi * f / RATE
        value = sum(a * math.sin((k + 1) * phase) for k, a in enumerate(harmonics))
        out.append(value * envelope(t, attack, decay))
    return out


def at(seconds, samples):
    return silence(seconds) + samples


def released(samples, seconds=0.06):
    """The last `seconds` faded out on a half cosine, so that a note ends
    without a click."""
    fade = min(len(samples), int(RATE * seconds))
    out = list(samples)
    for i in range(fade):
        out[-1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / fade)
    return out


def rounded(samples, drive):
    """Peaks rounded off: as loud with less headroom for sounds of short
    bursts."""
    top = max(abs(s) for s in samples) or 1.0
    return [math.tanh(drive * s / top) for s in samples]


def normalise(samples, target):
    """Brought to `target` LUFS; the peak is kept below PEAK."""
    samples = released(samples, 0.01)
    gain = 10 ** ((target - loudness(samples, RATE)) / 20)
    top = max(abs(s) for s in samples) * gain
    if top > PEAK:
        raise ValueError(f"{target} LUFS would need a peak of {top:.2f}")
    return [s * gain for s in samples]


def drop(rng):
    """A heavy thump: a falling sine, a short click of noise, and a wooden
    knock in the middle of the range, which small speakers still play when
    the thump itself is lost on them."""
    body, phase = [], 0.0
    for i in range(int(RATE * 0.22)):
        t = i / RATE
        f = 55 + 150 * math.exp(-t / 0.035)
        phase += 2 * math.pi * f / RATE
        body.append(math.sin(phase) * envelope(t, 0.002, 0.08))
    click = [s * envelope(i / RATE, 0.0005, 0.012) for i, s in enumerate(lowpass(noise(0.05, rng), 2500))]
    knock = mix(released(tone(620, 0.12, attack=0.001, decay=0.03, harmonics=(1.0, 0.0, 0.25)), 0.03),
                released([0.6 * s for s in tone(1130, 0.08, attack=0.001, decay=0.018)], 0.03),
                released([0.5 * s * envelope(i / RATE, 0.0005, 0.01)
                          for i, s in enumerate(highpass(lowpass(noise(0.04, rng), 1500), 400))], 0.02))
    return rounded(mix([0.6 * b for b in body], [0.5 * c for c in click], knock), 2.5)


def removal(rng):
    """A bright sweep of noise with a rising glitter of tones."""
    sweep = lowpass(noise(0.55, rng), lambda t: 600 + 5000 * t / 0.55)
    sweep = [s * envelope(i / RATE, 0.12, 0.12) for i, s in enumerate(sweep)]
    glitter = [at(0.05 * k, tone(f, 0.25, decay=0.06, harmonics=(1.0, 0.3)))
               for k, f in enumerate([1319, 1568, 1976, 2637, 3136])]
    return mix([1.4 * s for s in sweep], *[[0.25 * g for g in track] for track in glitter])


def next_level():
    """A rising major arpeggio on a bell-like tone, ending on a held chord."""
    bell = (1.0, 0.45, 0.2, 0.1)
    notes = [523.25, 659.25, 783.99, 1046.5]
    parts = [at(0.09 * k, tone(f, 0.5, decay=0.15, harmonics=bell)) for k, f in enumerate(notes)]
    chord = [at(0.36, tone(f, 0.7, attack=0.01, decay=0.3, harmonics=bell, vibrato=0.003))
             for f in (523.25, 659.25, 783.99, 1046.5)]
    return mix(*parts, *[[0.5 * c for c in track] for track in chord])


def game_over():
    """A slow falling minor phrase on a soft reed-like tone; each note fades
    into the next instead of stopping."""
    reed = (1.0, 0.5, 0.33, 0.2, 0.12)
    phrase = [(0.0, 392.0, 0.38), (0.3, 311.13, 0.38), (0.6, 293.66, 0.38), (0.9, 261.63, 1.1)]
    parts = [at(start, released(lowpass(tone(f, length, attack=0.02, decay=length * 0.6, harmonics=reed,
                                             vibrato=0.004), 2200), 0.08))
             for start, f, length in phrase]
    low = at(0.9, released(tone(130.81, 1.1, attack=0.03, decay=0.6, harmonics=(1.0, 0.3)), 0.3))
    return mix(*parts, [0.6 * s for s in low])


def best_score(rng):
    """Applause: many short band-limited claps, swelling and fading."""
    length = 1.8
    out = silence(length + 0.1)
    for _ in range(140):
        start = rng.uniform(0.0, length)
        swell = math.sin(math.pi * start / length) ** 0.7
        clap = highpass(lowpass(noise(0.03, rng), rng.uniform(1800, 3500)), 500)
        gain = swell * rng.uniform(0.4, 1.0)
        first = int(start * RATE)
        for i, s in enumerate(clap):
            out[first + i] += gain * s * envelope(i / RATE, 0.001, 0.008)
    return rounded(out, 1.5)


def write(folder, name, samples):
    path = os.path.join(folder, name)
    with wave.open(path, "wb") as wav:
        wav.setnchannels(1)
        wav.setsampwidth(2)
        wav.setframerate(RATE)
        wav.writeframes(b"".join(struct.pack("<h", int(32767 * max(-1.0, min(1.0, s))))
                                 for s in normalise(samples, LOUDNESS)))
    print(f"{path}: {os.path.getsize(path)} bytes")


def main():
    answer_information_options(__doc__)
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "Sounds")
    os.makedirs(folder, exist_ok=True)
    rng = random.Random(1987)
    write(folder, "drop.wav", drop(rng))
    write(folder, "removal.wav", removal(rng))
    write(folder, "nextlevel.wav", next_level())
    write(folder, "gameover.wav", game_over())
    write(folder, "bestscore.wav", best_score(rng))


if __name__ == "__main__":
    main()
