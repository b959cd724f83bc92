"""The plain description of a song that the format writers (xm.py, s3m.py,
it.py) turn into files.

Notes are MIDI numbers (60 = middle C, heard at a sample's base rate).
Effects are (kind, values...) tuples, one per cell, named by what they do:
  ("speed", ticks)  ("tempo", bpm)  ("global", 0..1)
  ("vibrato", speed 1-15, depth 1-15)   ("tone_porta", step)
  ("porta_up", step)  ("porta_down", step)   ("volslide", up 0-15, down 0-15)
  ("pan", 0..255)  ("delay", ticks)  ("cut", ticks)  ("retrig", ticks)
"""
from dataclasses import dataclass, field

NOTE_OFF = "off"


@dataclass
class Sample:
    name: str
    data: list              # floats in -1..1
    rate: int               # playback rate of middle C
    loop_start: int = 0
    loop_length: int = 0    # 0: not looped
    volume: int = 64
    panning: int = 128      # 0 left .. 255 right
    # Volume envelope for the formats that have one: (tick, level 0-64)
    # points, the last but one being held until the note is released.
    envelope: list = field(default_factory=list)
    fadeout: int = 0        # fall per tick after release, full volume being 65536


@dataclass
class Cell:
    note: object = None     # MIDI number, NOTE_OFF or None
    instrument: int = 0     # 1-based, 0 none
    volume: object = None   # 0..64 or None
    effect: object = None   # a tuple as above, or None


@dataclass
class Song:
    title: str
    channels: int
    speed: int
    tempo: int
    samples: list
    patterns: list          # each a list of rows, each a list of Cells
    orders: list
    channel_panning: list = field(default_factory=list)  # 0..15 per channel
    global_volume: float = 1.0


def pcm16(data):
    return [max(-32768, min(32767, int(round(s * 32767)))) for s in data]


def s3m_effect_code(effect, table, pan):
    """(command, parameter) in the two formats that share the S3M command
    letters (S3M and IT): delays, cuts and retriggers are written alike;
    only panning differs, given by `pan(value)`."""
    kind = effect[0]
    if kind == "pan":
        return pan(effect[1])
    if kind in ("delay", "cut"):
        return 19, (0xD0 if kind == "delay" else 0xC0) | effect[1]
    if kind == "retrig":
        return 17, effect[1]
    return effect_code(effect, table)


def effect_code(effect, table):
    """(command, parameter) of an effect in a format whose command numbers
    are given by `table` (kind -> number); the parameters are shared by the
    three formats except where noted by the writers."""
    kind, *values = effect
    command = table[kind]
    if kind in ("vibrato", "volslide"):
        return command, (values[0] << 4) | values[1]
    if kind in ("speed", "tempo", "tone_porta", "porta_up", "porta_down"):
        return command, values[0]
    raise KeyError(kind)
