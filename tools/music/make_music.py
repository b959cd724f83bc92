#!/usr/bin/python3
"""Composes the game's background music into the folder "Music".

Usage: /usr/bin/python3 tools/music/make_music.py [OUTPUT-FOLDER | --help | --version]

Run from anywhere; the folder defaults to "Music" in the source tree.
Only the standard library is used; the output is deterministic: every piece
is composed from its seed. tools/music/measure.py renders and measures the
result.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from toolinfo import answer_information_options  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import instruments  # noqa: E402
from compose import build  # noqa: E402
from it import write_it  # noqa: E402
from pieces import PIECES  # noqa: E402
from s3m import write_s3m  # noqa: E402
from xm import write_xm  # noqa: E402

WRITERS = {".xm": write_xm, ".s3m": write_s3m, ".it": write_it}


def samples(piece, sound):
    lead = instruments.lead(sound["lead"], panning=sound.get("lead pan", 110))
    bar_seconds = 240 / piece.tempo
    return [lead, instruments.echo(lead, 220 if lead.panning < 128 else 36),
            instruments.pluck(brightness=sound.get("pluck", 1.0)), instruments.bass(sound["bass"]),
            *instruments.pads(sound["pad"]), *instruments.drums(piece.seed, bar_seconds, **sound["drums"])]


def main():
    answer_information_options(__doc__)
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "Music")
    os.makedirs(folder, exist_ok=True)
    for name, piece, sound in PIECES:
        path = os.path.join(folder, name)
        song = build(piece, samples(piece, sound))
        WRITERS[os.path.splitext(name)[1]](song, path)
        bars = sum(len(s.chords) for s in piece.sections)
        print(f"{path}: {os.path.getsize(path)} bytes, {bars} bars, {bars * 240 / piece.tempo:.0f} s")


if __name__ == "__main__":
    main()
