"""Writers for two tracker formats, Extended Module (.xm) and Scream Tracker 3
(.s3m), from one plain description of a song.

Notes are MIDI numbers (60 = middle C, heard at a sample's base rate).
"""
import math
import struct
from dataclasses import dataclass, field

NOTE_OFF = "off"


@dataclass
class Sample:
    name: str
    data: list            # floats in -1..1
    rate: int             # playback rate of middle C
    loop_start: int = 0
    loop_length: int = 0  # 0: not looped
    volume: int = 64
    panning: int = 128    # 0 left .. 255 right (XM only; S3M pans by channel)


@dataclass
class Cell:
    note: object = None   # MIDI number, NOTE_OFF or None
    instrument: int = 0   # 1-based, 0 none
    volume: object = None  # 0..64 or None
    effect: object = None  # ("speed" | "tempo", value) or None


@dataclass
class Song:
    title: str
    channels: int
    speed: int
    tempo: int
    samples: list
    patterns: list        # each a list of 64 rows, each a list of Cells
    orders: list
    channel_panning: list = field(default_factory=list)  # 0..15 per channel, for S3M


def _pcm16(data):
    return [max(-32768, min(32767, int(round(s * 32767)))) for s in data]


def _xm_tuning(rate):
    """Relative note and finetune placing middle C at `rate` hertz."""
    semitones = 12 * math.log2(rate / 8363.0)
    relative = math.floor(semitones)
    finetune = int(round((semitones - relative) * 128))
    if finetune > 127:
        relative, finetune = relative + 1, finetune - 128
    return relative, finetune


def _xm_cell(cell):
    note = 0
    if cell.note == NOTE_OFF:
        note = 97
    elif cell.note is not None:
        note = cell.note - 11
        assert 1 <= note <= 96, cell.note
    volume = 0x10 + cell.volume if cell.volume is not None else 0
    effect = param = 0
    if cell.effect is not None:
        kind, value = cell.effect
        effect, param = 0x0F, (value if kind == "speed" else max(32, value))
    fields = [note, cell.instrument, volume, effect, param]
    mask = sum(1 << i for i, v in enumerate(fields) if v)
    if mask == 0x1F:
        return bytes(fields)
    return bytes([0x80 | mask] + [v for v in fields if v])


def write_xm(song, path):
    out = bytearray()
    out += b"Extended Module: " + song.title.encode("ascii")[:20].ljust(20, b"\0") + b"\x1a"
    out += b"brikkon tools".ljust(20, b"\0") + struct.pack("<H", 0x0104)
    orders = bytes(song.orders).ljust(256, b"\0")
    out += struct.pack("<IHHHHHHHH", 276, len(song.orders), 0, song.channels, len(song.patterns),
                       len(song.samples), 1, song.speed, song.tempo) + orders
    for pattern in song.patterns:
        data = b"".join(_xm_cell(cell) for row in pattern for cell in row)
        out += struct.pack("<IBHH", 9, 0, len(pattern), len(data)) + data
    for sample in song.samples:
        pcm = _pcm16(sample.data)
        relative, finetune = _xm_tuning(sample.rate)
        header = struct.pack("<I22sBH", 263, sample.name.encode("ascii")[:22], 0, 1)
        header += struct.pack("<I", 40) + bytes(96) + bytes(96) + bytes(14) + struct.pack("<HH", 0, 0)
        header = header.ljust(263, b"\0")
        looped = sample.loop_length > 0
        header += struct.pack("<IIIBbBBbB22s", 2 * len(pcm), 2 * sample.loop_start, 2 * sample.loop_length,
                              sample.volume, finetune, 0x10 | (1 if looped else 0), sample.panning, relative, 0,
                              sample.name.encode("ascii")[:22])
        previous, deltas = 0, []
        for value in pcm:  # XM stores each sample as the difference to the one before
            deltas.append(((value - previous) + 32768) % 65536 - 32768)
            previous = value
        out += header + struct.pack(f"<{len(deltas)}h", *deltas)
    with open(path, "wb") as f:
        f.write(out)


def _s3m_pattern(pattern):
    data = bytearray()
    for row in pattern:
        for channel, cell in enumerate(row):
            what, tail = channel, bytearray()
            if cell.note is not None or cell.instrument:
                what |= 0x20
                if cell.note == NOTE_OFF:
                    note = 254
                elif cell.note is None:
                    note = 255
                else:
                    note = ((cell.note // 12 - 1) << 4) | (cell.note % 12)
                tail += bytes([note, cell.instrument])
            if cell.volume is not None:
                what |= 0x40
                tail.append(cell.volume)
            if cell.effect is not None:
                what |= 0x80
                kind, value = cell.effect
                tail += bytes([1 if kind == "speed" else 20, value])
            if what != channel:
                data += bytes([what]) + tail
        data.append(0)
    return struct.pack("<H", len(data) + 2) + data


def _align(buffer):
    buffer += bytes(-len(buffer) % 16)
    return len(buffer) // 16


def write_s3m(song, path):
    assert song.channels <= 16
    orders = list(song.orders) + [255] * (len(song.orders) % 2)
    header = bytearray(song.title.encode("ascii")[:27].ljust(28, b"\0") + b"\x1a\x10\0\0")
    header += struct.pack("<HHHHHH4s", len(orders), len(song.samples), len(song.patterns), 0, 0x1320, 2, b"SCRM")
    header += struct.pack("<BBBBBB8sH", 64, song.speed, song.tempo, 0x80 | 48, 16, 252, bytes(8), 0)
    header += bytes(range(song.channels)) + bytes([255] * (32 - song.channels))  # left-type slots; the table pans
    panning = song.channel_panning or [8] * song.channels
    table = bytes(0x20 | p for p in panning) + bytes(32 - song.channels)
    pointers_at = len(header) + len(orders)
    out = bytearray(header) + bytes(orders) + bytes(2 * (len(song.samples) + len(song.patterns))) + table
    pointers = []
    instrument_at = []
    for _ in song.samples:
        instrument_at.append(_align(out))
        out += bytes(80)
    for pattern in song.patterns:
        pointers.append(_align(out))
        out += _s3m_pattern(pattern)
    for sample, at in zip(song.samples, instrument_at):
        memseg = _align(out)
        pcm = _pcm16(sample.data)
        out += struct.pack(f"<{len(pcm)}H", *[(v + 32768) & 0xFFFF for v in pcm])
        looped = sample.loop_length > 0
        record = struct.pack("<B12sBHIIIBBBBI12s28s4s", 1, sample.name.encode("ascii")[:12], memseg >> 16,
                             memseg & 0xFFFF, len(pcm), sample.loop_start, sample.loop_start + sample.loop_length,
                             sample.volume, 0, 0, 4 | (1 if looped else 0), sample.rate, bytes(12),
                             sample.name.encode("ascii")[:27], b"SCRS")
        out[16 * at:16 * at + 80] = record
    struct.pack_into(f"<{len(instrument_at) + len(pointers)}H", out, pointers_at, *(instrument_at + pointers))
    with open(path, "wb") as f:
        f.write(out)
