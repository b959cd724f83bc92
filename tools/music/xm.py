"""Extended Module (.xm) writer: one instrument per sample, each with its
volume envelope; a key-off releases it."""
import math
import struct

from module_writer import NOTE_OFF, effect_code, pcm16

COMMANDS = {"porta_up": 0x1, "porta_down": 0x2, "tone_porta": 0x3, "vibrato": 0x4, "volslide": 0xA,
            "speed": 0xF, "tempo": 0xF}


def _tuning(rate):
    """Relative note and finetune placing middle C at `rate` hertz."""
    semitones = 12 * math.log2(rate / 8363.0)
    relative = math.floor(semitones)
    finetune = int(round((semitones - relative) * 128))
    if finetune > 127:
        relative, finetune = relative + 1, finetune - 128
    return relative, finetune


def _effect(effect):
    kind = effect[0]
    if kind == "pan":
        return 0x8, effect[1]
    if kind == "global":
        return 0x10, round(64 * effect[1])
    if kind in ("delay", "cut"):
        return 0xE, (0xD0 if kind == "delay" else 0xC0) | effect[1]
    if kind == "retrig":
        return 0x1B, effect[1]
    command, param = effect_code(effect, COMMANDS)
    return command, max(32, param) if kind == "tempo" else param


def _cell(cell):
    note = 0
    if cell.note == NOTE_OFF:
        note = 97
    elif cell.note is not None:
        note = cell.note - 11
        assert 1 <= note <= 96, cell.note
    volume = 0x10 + cell.volume if cell.volume is not None else 0
    effect, param = _effect(cell.effect) if cell.effect else (0, 0)
    fields = [note, cell.instrument, volume, effect, param]
    mask = sum(1 << i for i, v in enumerate(fields) if v)
    if mask == 0x1F:
        return bytes(fields)
    return bytes([0x80 | mask] + [v for v in fields if v])


def _instrument(sample):
    points = sample.envelope[:12]
    envelope = b"".join(struct.pack("<HH", tick, level) for tick, level in points).ljust(48, b"\0")
    kind = (1 | 2) if points else 0  # on, with a sustain point
    header = struct.pack("<I22sBH", 263, sample.name.encode("ascii")[:22], 0, 1)
    header += struct.pack("<I", 40) + bytes(96) + envelope + bytes(48)
    header += struct.pack("<BBBBBBBBBBBBBB", len(points), 0, max(0, len(points) - 2), 0, 0, 0, 0, 0, kind, 0,
                          0, 0, 0, 0)
    header += struct.pack("<HH", sample.fadeout, 0)
    return header.ljust(263, b"\0")


def write_xm(song, path):
    out = bytearray()
    out += b"Extended Module: " + song.title.encode("ascii")[:20].ljust(20, b"\0") + b"\x1a"
    out += b"brikkon tools".ljust(20, b"\0") + struct.pack("<H", 0x0104)
    orders = bytes(song.orders).ljust(256, b"\0")
    out += struct.pack("<IHHHHHHHH", 276, len(song.orders), 0, song.channels, len(song.patterns),
                       len(song.samples), 1, song.speed, song.tempo) + orders
    for number, pattern in enumerate(song.patterns):
        if number == song.orders[0] and song.global_volume < 1:  # XM has no global volume in its header
            next(c for c in pattern[0] if c.effect is None).effect = ("global", song.global_volume)
        data = b"".join(_cell(cell) for row in pattern for cell in row)
        out += struct.pack("<IBHH", 9, 0, len(pattern), len(data)) + data
    for sample in song.samples:
        pcm = pcm16(sample.data)
        relative, finetune = _tuning(sample.rate)
        looped = sample.loop_length > 0
        header = struct.pack("<IIIBbBBbB22s", 2 * len(pcm), 2 * sample.loop_start, 2 * sample.loop_length,
                             sample.volume, finetune, 0x10 | (1 if looped else 0), sample.panning, relative, 0,
                             sample.name.encode("ascii")[:22])
        previous, deltas = 0, []
        for value in pcm:  # XM stores each sample as the difference to the one before
            deltas.append(((value - previous) + 32768) % 65536 - 32768)
            previous = value
        out += _instrument(sample) + header + struct.pack(f"<{len(deltas)}h", *deltas)
    with open(path, "wb") as f:
        f.write(out)
