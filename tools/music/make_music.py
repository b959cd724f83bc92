#!/usr/bin/python3
"""Composes the game's background music into the folder "Music".

Run from anywhere: /usr/bin/python3 tools/music/make_music.py [output folder]
Only the standard library is used; the output is deterministic.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import instruments  # noqa: E402
from compose import Piece, Section, build  # noqa: E402
from module_writer import write_s3m, write_xm  # noqa: E402


def samples(seed):
    return [instruments.lead(), instruments.pluck(), instruments.bass(), instruments.pad(),
            *instruments.drums(seed)]


def song_form(a, a2, b, b2, intro, breakdown, ending):
    """Intro, two rounds of theme and bridge, a breakdown, the theme, an outro."""
    return [
        Section(intro, drums="light"),
        Section(a, "theme", crash=True),
        Section(a2, "theme-answer", fill=True),
        Section(b, "bridge", arp=True, crash=True),
        Section(b2, "bridge-answer", arp=True, fill=True),
        Section(a, "theme", arp=True, crash=True),
        Section(a2, "theme-answer", arp=True, fill=True),
        Section(breakdown, arp=True, drums="light"),
        Section(breakdown, "bridge", arp=True, drums="light", fill=True),
        Section(b, "bridge", arp=True, crash=True),
        Section(b2, "bridge-answer", arp=True, fill=True),
        Section(a, "theme", arp=True, crash=True),
        Section(a2, "theme-answer", arp=True),
        Section(ending, crash=True, drums="none", ending=True),
    ]


PIECES = [
    ("brikkon-theme.xm", write_xm, Piece(
        "Brikkon Theme", tonic=9, mode="minor", tempo=132, seed=11,
        rhythms={"theme": ["walk", "skip", "walk", "end"], "bridge": ["lilt", "call", "lilt", "sigh"],
                 "theme-answer": "lead-in", "bridge-answer": "sigh"},
        bass=[(0, "root"), (3, "root"), (6, "octave"), (8, "root"), (10, "fifth"), (12, "octave"), (14, "root")],
        kicks=[0, 6, 8],
        sections=song_form(["Am", "F", "C", "G"], ["Am", "F", "E", "Am"], ["F", "G", "Em", "Am"],
                           ["Dm", "G", "C", "E"], ["Am", "F", "C", "G"], ["Dm", "Am", "Dm", "E"],
                           ["Am", "F", "E", "Am"]))),
    ("crystal-garden.s3m", write_s3m, Piece(
        "Crystal Garden", tonic=5, mode="major", tempo=108, seed=23,
        rhythms={"theme": ["lilt", "sigh", "lilt", "end"], "bridge": ["call", "walk", "call", "end"],
                 "theme-answer": "sigh", "bridge-answer": "lead-in"},
        bass=[(0, "root"), (6, "fifth"), (8, "octave"), (12, "fifth")],
        kicks=[0, 10],
        sections=song_form(["F", "Dm", "Bb", "C"], ["F", "Dm", "Gm", "F"], ["Dm", "Am", "Bb", "F"],
                           ["Gm", "Am", "Bb", "C"], ["F", "Bb", "F", "C"], ["Bb", "F", "Gm", "C"],
                           ["Bb", "C", "F", "F"]))),
    ("night-drive.xm", write_xm, Piece(
        "Night Drive", tonic=2, mode="minor", tempo=124, seed=37,
        rhythms={"theme": ["call", "run", "call", "end"], "bridge": ["sigh", "walk", "sigh", "end"],
                 "theme-answer": "lead-in", "bridge-answer": "sigh"},
        bass=[(0, "root"), (2, "root"), (4, "octave"), (6, "root"), (8, "root"), (10, "fifth"), (12, "octave"),
              (14, "fifth")],
        kicks=[0, 8, 10],
        sections=song_form(["Dm", "C", "Bb", "C"], ["Dm", "C", "Bb", "A"], ["Gm", "Dm", "F", "C"],
                           ["Gm", "Dm", "Bb", "A"], ["Dm", "C", "Bb", "C"], ["Gm", "F", "Gm", "A"],
                           ["Bb", "A", "Dm", "Dm"]))),
]


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "Music")
    os.makedirs(folder, exist_ok=True)
    for name, write, piece in PIECES:
        path = os.path.join(folder, name)
        write(build(piece, samples(piece.seed)), path)
        print(f"{path}: {os.path.getsize(path)} bytes")


if __name__ == "__main__":
    main()
