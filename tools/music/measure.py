#!/usr/bin/python3
"""Renders every track of "Music" and every effect of "Sounds" and prints the
measures the mix is judged by.

    /usr/bin/python3 tools/music/measure.py [--reference MODULE] [--spectrograms DIR] [FILE...]

Needs the Debian packages libopenmpt-dev and g++ (to build tools/music/modscan.cpp), ffmpeg (the EBU R128
loudness meter, spectrogram pictures) and python3-numpy; missing ones are installed with apt-get.

Tracks: integrated loudness (LUFS) and loudness range (LU) of the whole mix, and the loudness of
its lead, pad and drum instruments played alone (instruments are found by the start of their
names: "lead"/"echo", "pad", "drum"/"hat"); the share of energy above 2 kHz; stereo width (side
over mid energy); distinct bars (a bar is a quarter of a pattern, compared by its notes on every
channel) with the share of the most repeated bar and the distinct bars of the lead; tracker
commands per minute; the spectral distance to the nearest other track (mean difference of
third-octave levels). Effects: peak, loudness, and the share of energy below 200 Hz, between
300 and 1500 Hz and above 2 kHz.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.dirname(HERE))
from toolinfo import version_line  # noqa: E402
PACKAGES = {"g++": "g++", "ffmpeg": "ffmpeg", "/usr/include/libopenmpt/libopenmpt.hpp": "libopenmpt-dev"}
RATE = 48000
LAYOUTS = {1: "mono", 2: "stereo"}


def install_missing():
    missing = [package for need, package in PACKAGES.items()
               if not (os.path.exists(need) if need.startswith("/") else shutil.which(need))]
    try:
        import numpy  # noqa: F401
    except ImportError:
        missing.append("python3-numpy")
    if missing:
        print("installing", " ".join(missing), file=sys.stderr)
        subprocess.run(["apt-get", "install", "-y", "--no-install-recommends", *missing], check=True,
                       stdout=subprocess.DEVNULL)


def modscan(work):
    binary = os.path.join(work, "modscan")
    subprocess.run(["g++", "-O2", "-std=c++17", "-o", binary, os.path.join(HERE, "modscan.cpp"), "-lopenmpt"],
                   check=True)
    return binary


def ebur128(path, channels=2):
    """Integrated loudness and loudness range of raw float32 audio at RATE (frames logged only
    at verbose level)."""
    run = subprocess.run(["ffmpeg", "-hide_banner", "-nostats", "-f", "f32le", "-ar", str(RATE),
                          "-ch_layout", LAYOUTS[channels], "-i", path, "-af", "ebur128=framelog=verbose",
                          "-f", "null", "-"],
                         capture_output=True, text=True, check=True)
    summary = run.stderr[run.stderr.rfind("Summary:"):]
    return (float(re.search(r"I:\s+(-?[\d.]+) LUFS", summary).group(1)),
            float(re.search(r"LRA:\s+(-?[\d.]+) LU", summary).group(1)))


def power_spectrum(mono, rate, size=8192):
    """Mean power per frequency over the whole sound, and the frequencies."""
    import numpy as np
    usable = len(mono) // size * size
    frames = mono[:usable].reshape(-1, size) * np.hanning(size)
    return (np.abs(np.fft.rfft(frames, axis=1)) ** 2).mean(axis=0), np.fft.rfftfreq(size, 1 / rate)


def third_octave_levels(power, freqs):
    import numpy as np
    centres = 1000 * 2 ** (np.arange(-13, 14) / 3)  # 50 Hz .. 20 kHz
    bands = np.array([power[(freqs >= c / 2 ** (1 / 6)) & (freqs < c * 2 ** (1 / 6))].sum() for c in centres])
    return 10 * np.log10(bands / bands.sum() + 1e-12)


def share(power, freqs, low, high):
    return power[(freqs >= low) & (freqs < high)].sum() / power.sum()


def cells(binary, path):
    """The module's facts and its bars: each bar a tuple of (row, channel, note, instrument)."""
    out = subprocess.run([binary, path, "cells"], capture_output=True, text=True, check=True).stdout
    facts, names, bars, effects = {}, {}, [], 0
    current, bar_rows = {}, 16
    for line in out.splitlines():
        field = line.split("\t")
        if field[0] == "#instrument":
            names[int(field[1])] = field[2] if len(field) > 2 else ""
        elif field[0] == "#pattern":
            bar_rows = max(1, int(field[3]) // 4)
            current = {}
            bars.extend(current.setdefault(b, []) for b in range(int(field[3]) // bar_rows))
            pattern_bars = bars[-len(current):]
        elif field[0].startswith("#"):
            facts[field[0][1:]] = field[1]
        else:
            _, row, channel, note, instrument, volcmd, effect, _, _ = map(int, field)
            effects += bool(effect) + (volcmd > 1)  # 1 sets the volume: no expression
            if note or instrument:
                bar = min(row // bar_rows, len(pattern_bars) - 1)
                pattern_bars[bar].append((row % bar_rows, channel, note, names.get(instrument, "")))
    return facts, [tuple(b) for b in bars], effects


def render(binary, path, work, solo=()):
    import numpy as np
    out = os.path.join(work, "render.f32")
    subprocess.run([binary, path, "render", out, *solo], check=True)
    return out, np.fromfile(out, dtype=np.float32).reshape(-1, 2)


def measure_track(binary, path, work, pictures):
    import numpy as np
    print("measuring", path, file=sys.stderr)
    facts, bars, effects = cells(binary, path)
    raw, stereo = render(binary, path, work)
    seconds = len(stereo) / RATE
    lufs, lra = ebur128(raw)
    mid, side = (stereo[:, 0] + stereo[:, 1]) / 2, (stereo[:, 0] - stereo[:, 1]) / 2
    power, freqs = power_spectrum(mid, RATE)
    row = {
        "track": os.path.basename(path), "format": facts["type"], "length": f"{int(seconds // 60)}:{seconds % 60:04.1f}",
        "LUFS": f"{lufs:.1f}", "LRA": f"{lra:.1f}",
        ">2kHz": f"{100 * share(power, freqs, 2000, RATE / 2):.1f}%",
        "width": f"{100 * float(np.sum(side ** 2) / np.sum(mid ** 2)):.1f}%",
    }
    for stem, names in (("lead", ("lead", "echo")), ("pad", ("pad",)), ("drums", ("drum", "hat"))):
        stem_raw, stem_audio = render(binary, path, work, names)
        row[stem] = f"{ebur128(stem_raw)[0]:.1f}" if np.abs(stem_audio).max() > 0 else "-"
    counts = {}
    for bar in bars:
        counts[bar] = counts.get(bar, 0) + 1
    lead_bars = {tuple(c for c in bar if c[3].startswith("lead")) for bar in bars}
    row["bars"] = f"{len(counts)}/{len(bars)}"
    row["top bar"] = f"{100 * max(counts.values()) / len(bars):.0f}%"
    row["lead bars"] = str(len(lead_bars - {()}))
    row["cmds/min"] = f"{effects / seconds * 60:.0f}"
    if pictures:
        spectrogram(raw, 2, os.path.join(pictures, os.path.basename(path) + ".png"))
    return row, third_octave_levels(power, freqs)


def measure_effect(path, work, pictures):
    import wave

    import numpy as np
    sys.path.insert(0, os.path.join(ROOT, "tools", "sounds"))
    from loudness import coefficients
    with wave.open(path) as wav:
        rate = wav.getframerate()
        mono = np.frombuffer(wav.readframes(wav.getnframes()), dtype="<i2").astype(np.float64) / 32768
    spectrum = np.fft.rfft(mono)
    freqs = np.fft.rfftfreq(len(mono), 1 / rate)
    power = np.abs(spectrum) ** 2
    z = np.exp(-2j * np.pi * freqs / rate)
    for b, a in coefficients(rate):  # the K-weighting applied as its frequency response
        spectrum = spectrum * (b[0] + b[1] * z + b[2] * z * z) / (a[0] + a[1] * z + a[2] * z * z)
    mean_square = np.sum(np.abs(spectrum) ** 2 * np.where((freqs > 0) & (freqs < rate / 2), 2, 1)) / len(mono) ** 2
    if pictures:
        raw = os.path.join(work, "effect.f32")
        mono.astype(np.float32).tofile(raw)
        spectrogram(raw, 1, os.path.join(pictures, os.path.basename(path) + ".png"), rate)
    # A click: a 5 ms stretch whose sharpest bend (second difference) is 12 dB
    # sharper than any in the 20 ms before it, after the first 50 ms (a sudden
    # onset counts too, so a sound of claps shows its claps).
    window = int(rate * 0.005)
    usable = (len(mono) - 2) // window * window
    bends = np.abs(np.diff(mono, 2))[:usable].reshape(-1, window).max(axis=1)
    clicks = [i for i in range(10, len(bends)) if bends[i] > 4 * bends[i - 4:i].max() and bends[i] > 1e-3]
    return {
        "effect": os.path.basename(path),
        "clicks": " ".join(f"{i * window / rate:.2f}s" for i in clicks) or "none",
        "length": f"{len(mono) / rate:.2f} s",
        "peak": f"{20 * np.log10(np.abs(mono).max()):.1f} dBFS", "LUFS": f"{-0.691 + 10 * np.log10(mean_square):.1f}",
        "<200Hz": f"{100 * share(power, freqs, 0, 200):.0f}%",
        "300-1500Hz": f"{100 * share(power, freqs, 300, 1500):.0f}%",
        ">2kHz": f"{100 * share(power, freqs, 2000, rate):.0f}%",
    }


def spectrogram(raw, channels, png, rate=RATE):
    subprocess.run(["ffmpeg", "-hide_banner", "-loglevel", "error", "-y", "-f", "f32le", "-ar", str(rate), "-ch_layout",
                    LAYOUTS[channels], "-i", raw, "-lavfi", "showspectrumpic=s=1200x400:scale=log:fscale=log:legend=1",
                    png], check=True)


def table(rows):
    keys = list(rows[0])
    widths = [max(len(k), *(len(r.get(k, "")) for r in rows)) for k in keys]
    print("| " + " | ".join(k.ljust(w) for k, w in zip(keys, widths)) + " |")
    print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    for r in rows:
        print("| " + " | ".join(r.get(k, "").ljust(w) for k, w in zip(keys, widths)) + " |")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--reference", action="append", default=[], help="a module to measure beside the tracks")
    parser.add_argument("--spectrograms", help="folder for a spectrogram picture of every render")
    parser.add_argument("--version", action="version", version=version_line())
    parser.add_argument("files", nargs="*")
    args = parser.parse_args()
    install_missing()
    import numpy as np
    files = args.files or sorted(os.path.join(d, f) for d in (os.path.join(ROOT, "Music"), os.path.join(ROOT, "Sounds"))
                                 for f in os.listdir(d))
    if args.spectrograms:
        os.makedirs(args.spectrograms, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        binary = modscan(work)
        tracks, spectra, effects = [], [], []
        for path in files + args.reference:
            if path.endswith(".wav"):
                effects.append(measure_effect(path, work, args.spectrograms))
            else:
                row, levels = measure_track(binary, path, work, args.spectrograms)
                tracks.append(row)
                spectra.append(levels)
        for i, row in enumerate(tracks):
            others = [np.mean(np.abs(spectra[i] - s)) for j, s in enumerate(spectra) if j != i]
            row["spectral distance"] = f"{min(others):.1f} dB" if others else "-"
        if tracks:
            table(tracks)
            pairs = [np.mean(np.abs(a - b)) for i, a in enumerate(spectra) for b in spectra[i + 1:]]
            if pairs:
                print(f"\nspectral distance between tracks: mean {np.mean(pairs):.1f} dB, "
                      f"from {min(pairs):.1f} to {max(pairs):.1f} dB\n")
        if effects:
            table(effects)


if __name__ == "__main__":
    main()
