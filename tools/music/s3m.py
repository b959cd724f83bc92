"""Scream Tracker 3 (.s3m) writer. The format has no envelopes and its
note-off cuts the sound, so a release becomes a steep volume slide."""
import struct

from module_writer import NOTE_OFF, pcm16, s3m_effect_code

# A=1 .. Z=26
COMMANDS = {"speed": 1, "tempo": 20, "volslide": 4, "porta_down": 5, "porta_up": 6, "tone_porta": 7, "vibrato": 8}
RELEASE = ("volslide", 0, 14)


def _effect(effect):
    return s3m_effect_code(effect, COMMANDS, lambda value: (19, 0x80 | (value >> 4)))


def _pattern(pattern):
    data = bytearray()
    for row in pattern:
        for channel, cell in enumerate(row):
            what, tail = channel, bytearray()
            note, effect = cell.note, cell.effect
            if note == NOTE_OFF:
                note, effect = None, effect or RELEASE
            if note is not None or cell.instrument:
                what |= 0x20
                code = 255 if note is None else ((note // 12 - 1) << 4) | (note % 12)
                tail += bytes([code, cell.instrument])
            if cell.volume is not None:
                what |= 0x40
                tail.append(cell.volume)
            if effect is not None and effect[0] != "global":
                what |= 0x80
                tail += bytes(_effect(effect))
            if what != channel:
                data += bytes([what]) + tail
        data.append(0)
    return struct.pack("<H", len(data) + 2) + data


def _align(buffer):
    buffer += bytes(-len(buffer) % 16)
    return len(buffer) // 16


def write_s3m(song, path):
    assert song.channels <= 16 and all(len(p) == 64 for p in song.patterns)
    orders = list(song.orders) + [255] * (len(song.orders) % 2)
    header = bytearray(song.title.encode("ascii")[:27].ljust(28, b"\0") + b"\x1a\x10\0\0")
    header += struct.pack("<HHHHHH4s", len(orders), len(song.samples), len(song.patterns), 0, 0x1320, 2, b"SCRM")
    header += struct.pack("<BBBBBB8sH", round(64 * song.global_volume), song.speed, song.tempo, 0x80 | 48, 16, 252,
                          bytes(8), 0)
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
        out += _pattern(pattern)
    for sample, at in zip(song.samples, instrument_at):
        memseg = _align(out)
        pcm = pcm16(sample.data)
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
