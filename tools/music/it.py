"""Impulse Tracker (.it) writer: one instrument per sample, each with its
volume envelope held by a sustain loop until the note is released; a note
released early fades on while the next one starts (new note action "note
off"), so legato lines overlap a little as played ones do."""
import struct

from module_writer import NOTE_OFF, pcm16, s3m_effect_code

COMMANDS = {"speed": 1, "volslide": 4, "porta_down": 5, "porta_up": 6, "tone_porta": 7, "vibrato": 8,
            "tempo": 20}
HEADER = 0xC0
# The mix volume: a little above the usual 48, bringing this format level with the others.
MIX_VOLUME = 54


def _effect(effect):
    return s3m_effect_code(effect, COMMANDS, lambda value: (24, value))


def _pattern(pattern):
    data = bytearray()
    for row in pattern:
        for channel, cell in enumerate(row):
            mask, tail = 0, bytearray()
            if cell.note is not None:
                mask |= 1
                tail.append(255 if cell.note == NOTE_OFF else cell.note)
            if cell.instrument:
                mask |= 2
                tail.append(cell.instrument)
            if cell.volume is not None:
                mask |= 4
                tail.append(cell.volume)
            if cell.effect is not None and cell.effect[0] != "global":
                mask |= 8
                tail += bytes(_effect(cell.effect))
            if mask:
                data += bytes([(channel + 1) | 0x80, mask]) + tail
        data.append(0)
    return struct.pack("<HH4x", len(data), len(pattern)) + data


def _envelope(points):
    nodes = b"".join(struct.pack("<BH", level, tick) for tick, level in points[:25]).ljust(75, b"\0")
    hold = max(0, len(points) - 2)
    flags = 1 | 4 if points else 0  # on, with a sustain loop on one node
    return struct.pack("<BBBBBB", flags, len(points), 0, 0, hold, hold) + nodes + b"\0"


def _instrument(number, sample):
    keyboard = b"".join(bytes([note, number]) for note in range(120))
    head = struct.pack("<4s12sxBBBHBBBBBBHBx26sBBBBH", b"IMPI", b"", 2, 0, 0, min(256, sample.fadeout // 32), 0, 60, 128,
                       32 | 128, 0, 0, 0x0214, 1, sample.name.encode("ascii")[:26], 0, 0, 0, 0xFF, 0xFFFF)
    record = head + keyboard + _envelope(sample.envelope) + _envelope([]) + _envelope([])
    return record.ljust(554, b"\0")


def _sample_header(sample, pointer):
    looped = sample.loop_length > 0
    return struct.pack("<4s12sxBBB26sBBIIIIIIIBBBB", b"IMPS", b"", 64, 1 | 2 | (16 if looped else 0), sample.volume,
                       sample.name.encode("ascii")[:26], 1, 0x80 | (sample.panning * 64 // 255), len(sample.data),
                       sample.loop_start, sample.loop_start + sample.loop_length, sample.rate, 0, 0, pointer, 0, 0, 0,
                       0)


def write_it(song, path):
    assert song.channels <= 64
    orders = bytes(song.orders) + b"\xff"
    panning = song.channel_panning or [8] * song.channels
    pans = bytes(min(64, p * 64 // 15) for p in panning) + bytes([160] * (64 - song.channels))
    header = struct.pack("<4s26sBBHHHHHHHHBBBBBBHI4x", b"IMPM", song.title.encode("ascii")[:26], 4, 16, len(orders),
                         len(song.samples), len(song.samples), len(song.patterns), 0x0214, 0x0214, 1 | 4 | 8, 0,
                         round(128 * song.global_volume), MIX_VOLUME, song.speed, song.tempo, 128, 0, 0, 0)
    header += pans + bytes([64] * 64)
    assert len(header) == HEADER
    tables = len(orders) + 4 * (2 * len(song.samples) + len(song.patterns))
    out = bytearray(header) + orders + bytes(4 * (2 * len(song.samples) + len(song.patterns)))
    offsets = []
    for number, sample in enumerate(song.samples, 1):
        offsets.append(len(out))
        out += _instrument(number, sample)
    sample_headers = []
    for sample in song.samples:
        sample_headers.append(len(out))
        out += bytes(80)
    offsets += sample_headers
    for pattern in song.patterns:
        offsets.append(len(out))
        out += _pattern(pattern)
    for sample, at in zip(song.samples, sample_headers):
        pointer = len(out)
        pcm = pcm16(sample.data)
        out += struct.pack(f"<{len(pcm)}h", *pcm)
        out[at:at + 80] = _sample_header(sample, pointer)
    struct.pack_into(f"<{len(offsets)}I", out, HEADER + len(orders), *offsets)
    assert HEADER + tables <= offsets[0]
    with open(path, "wb") as f:
        f.write(out)
