"""Turns a short description of a piece (key, tempo, chords per section)
into patterns: a lead melody built from a motif, a bass line, pad chords,
plucked arpeggios and drums."""
import random
from dataclasses import dataclass, field

from module_writer import NOTE_OFF, Cell, Song

LEAD, ARP, BASS, PAD1, PAD2, PAD3, DRUM, HAT = range(8)
CHANNELS = 8
I_LEAD, I_PLUCK, I_BASS, I_PAD, I_KICK, I_SNARE, I_HAT, I_OPEN_HAT, I_CRASH = range(1, 10)
ROWS, BAR = 64, 16
DRUM_NOTE = 60

NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
SCALES = {"major": [0, 2, 4, 5, 7, 9, 11], "minor": [0, 2, 3, 5, 7, 8, 10]}

# Rhythms of one bar: (row, length in rows) of each note.
RHYTHMS = {
    "walk": [(0, 4), (4, 4), (8, 2), (10, 2), (12, 4)],
    "skip": [(0, 3), (3, 3), (6, 2), (8, 4), (12, 2), (14, 2)],
    "lilt": [(0, 6), (6, 2), (8, 4), (12, 4)],
    "run": [(0, 2), (2, 2), (4, 2), (6, 2), (8, 8)],
    "call": [(0, 2), (2, 2), (4, 4), (8, 8)],
    "sigh": [(0, 8), (8, 4), (12, 4)],
    "end": [(0, 12)],
    "lead-in": [(0, 8), (8, 2), (10, 2), (12, 4)],
}


def chord_tones(name):
    """Pitch classes of a chord name such as "Am", "Bb" or "E7"."""
    root = NAMES[name[0]] + (-1 if name[1:2] == "b" else 1 if name[1:2] == "#" else 0)
    rest = name[1:].lstrip("b#")
    third = 3 if rest.startswith("m") else 4
    tones = [root % 12, (root + third) % 12, (root + 7) % 12]
    if rest.endswith("7"):
        tones.append((root + 10) % 12)
    return tones


@dataclass
class Section:
    chords: list                  # four chord names, one per bar
    melody: str = "none"          # "theme", "answer", "bridge", "bridge-answer", "none"
    arp: bool = False
    drums: str = "full"           # "full", "light", "none"
    crash: bool = False
    fill: bool = False
    ending: bool = False


@dataclass
class Piece:
    title: str
    tonic: int                    # pitch class
    mode: str
    tempo: int
    seed: int
    rhythms: dict                 # melody kind -> four rhythm names
    bass: list                    # (row, step) per bar; step: "root", "fifth", "octave"
    kicks: list
    sections: list = field(default_factory=list)


class Composer:
    def __init__(self, piece):
        self.piece = piece
        self.rng = random.Random(piece.seed)
        self.scale = [(piece.tonic + s) % 12 for s in SCALES[piece.mode]]
        self.motifs = {}
        self.voicing = [57, 60, 64]

    # --- pitch helpers -------------------------------------------------

    def local_scale(self, chord):
        """The key's scale bent to the chord (e.g. G# over E in A minor)."""
        tones = chord_tones(chord)
        bent = []
        for pc in self.scale:
            near = [t for t in tones if (t - pc) % 12 in (1, 11)]
            bent.append(near[0] if near and pc not in tones else pc)
        return sorted(set(bent))

    @staticmethod
    def pitches(classes, low, high):
        return [p for p in range(low, high + 1) if p % 12 in classes]

    def nearest(self, classes, target, low, high):
        return min(self.pitches(classes, low, high), key=lambda p: (abs(p - target), p))

    # --- melody ----------------------------------------------------------

    def melody_bar(self, chord, rhythm, previous, direction, cadence=None):
        notes = []
        strong_tones = chord_tones(chord)
        scale = self.local_scale(chord)
        for index, (row, length) in enumerate(rhythm):
            strong = row % 4 == 0
            if cadence is not None and index == len(rhythm) - 1:
                pitch = self.nearest([cadence], previous, 64, 84)
            else:
                pool = self.pitches(strong_tones if strong else scale, 64, 84)
                def score(p):
                    step = p - previous
                    leap = abs(step)
                    return (abs(leap - (2 if not strong else 3)) + (3 if leap > 7 else 0)
                            + (2 if step * direction < 0 else 0) + (1.5 if step == 0 else 0)
                            + self.rng.random() * 2.2)
                pitch = min(pool, key=score)
            notes.append((row, length, pitch, strong))
            if pitch >= 81:
                direction = -1
            elif pitch <= 67:
                direction = 1
            previous = pitch
        return notes, previous

    def transpose_bar(self, notes, chord):
        """A bar of the motif moved to fit another chord, keeping its shape."""
        tones, scale = chord_tones(chord), self.local_scale(chord)
        first = notes[0][2]
        target = self.nearest(tones, first, 64, 84)
        shift = target - first
        out = []
        for row, length, pitch, strong in notes:
            moved = pitch + shift
            pool = tones if strong else scale
            out.append((row, length, self.nearest(pool, moved, 62, 86), strong))
        return out

    def melody(self, section, kind):
        """Four bars. A motif ("theme" or "bridge") states its first bar and
        repeats it on the third; its answer ("theme-answer") takes the first
        three bars over its own chords and closes on the tonic of the last."""
        base, answer = kind.split("-")[0], kind.endswith("-answer")
        if base not in self.motifs:
            bars, previous, direction = [], 72, 1
            for bar, chord in enumerate(section.chords):
                if bar == 2:
                    notes = self.transpose_bar(bars[0], chord)
                    previous = notes[-1][2]
                else:
                    rhythm = RHYTHMS[self.piece.rhythms[base][bar]]
                    cadence = chord_tones(chord)[1 if base == "theme" else 2] if bar == 3 else None
                    notes, previous = self.melody_bar(chord, rhythm, previous, direction, cadence)
                direction = -direction
                bars.append(notes)
            self.motifs[base] = (list(section.chords), bars)
        chords, bars = self.motifs[base]
        bars = [bar if chords[i] == section.chords[i] else self.transpose_bar(bar, section.chords[i])
                for i, bar in enumerate(bars)]
        if answer:
            if kind in self.motifs:
                return self.motifs[kind]
            final = section.chords[3]
            bars[3], _ = self.melody_bar(final, RHYTHMS[self.piece.rhythms[kind]], bars[2][-1][2], -1,
                                         cadence=chord_tones(final)[0])
            self.motifs[kind] = bars
        return bars

    # --- the other parts ------------------------------------------------------

    def pad_voicing(self, chord):
        """Each voice moves to the nearest tone of the chord, all tones present."""
        tones = chord_tones(chord)[:3]
        best = None
        for order in ([0, 1, 2], [1, 2, 0], [2, 0, 1]):
            voices = [self.nearest([tones[o]], v, 52, 74) for o, v in zip(order, self.voicing)]
            cost = sum(abs(a - b) for a, b in zip(voices, self.voicing))
            if len(set(voices)) == 3 and (best is None or cost < best[0]):
                best = (cost, voices)
        self.voicing = sorted(best[1])
        return self.voicing

    def bass_note(self, chord, step):
        root = chord_tones(chord)[0]
        low = self.nearest([root], 38, 33, 44)
        return {"root": low, "fifth": low + 7, "octave": low + 12}[step]

    def pattern(self, section):
        grid = [[Cell() for _ in range(CHANNELS)] for _ in range(ROWS)]

        def put(row, channel, note, instrument, volume=None):
            grid[row][channel] = Cell(note, instrument, volume)

        if section.melody == "none":
            put(0, LEAD, NOTE_OFF, 0)  # the lead sustains: end a note held over from before
        else:
            for bar, notes in enumerate(self.melody(section, section.melody)):
                for row, length, pitch, strong in notes:
                    put(bar * BAR + row, LEAD, pitch, I_LEAD, 52 if strong else 44)
                    end = bar * BAR + row + length
                    if end < ROWS and grid[end][LEAD].note is None:
                        put(end, LEAD, NOTE_OFF, 0)

        for bar, chord in enumerate(section.chords):
            first = bar * BAR
            changed = bar == 0 or chord != section.chords[bar - 1]
            if changed:
                for channel, pitch in zip((PAD1, PAD2, PAD3), self.pad_voicing(chord)):
                    put(first, channel, pitch, I_PAD, 40)
            for row, step in [(0, "root")] if section.ending else self.piece.bass:
                put(first + row, BASS, self.bass_note(chord, step), I_BASS, 48 if row % 4 == 0 else 38)
            if section.arp:
                tones = self.pitches(chord_tones(chord), 67, 86)[:4]
                shape = tones + tones[-2:0:-1]
                for i, row in enumerate(range(0, BAR, 2)):
                    put(first + row, ARP, shape[i % len(shape)], I_PLUCK, 36 if row % 4 == 0 else 26)
            self.drum_bar(grid, first, section, last=bar == 3)

        if section.ending:
            # The final chord fades over the last bar and everything stops.
            for i, row in enumerate(range(3 * BAR + 2, ROWS, 2)):
                for channel in (PAD1, PAD2, PAD3, BASS, LEAD):
                    if grid[row][channel].note is None:
                        grid[row][channel] = Cell(None, 0, max(0, 40 - 3 * (i + 1)))
            for channel in range(CHANNELS):
                grid[ROWS - 1][channel] = Cell(NOTE_OFF, 0)
        return grid

    def drum_bar(self, grid, first, section, last):
        if section.drums == "none":
            return
        for row in range(0, BAR, 2):
            if section.drums == "full" or row % 4 == 2:
                accent = 40 if row % 4 == 0 else 28
                grid[first + row][HAT] = Cell(DRUM_NOTE, I_HAT, accent)
        if section.drums == "full":
            grid[first + 14][HAT] = Cell(DRUM_NOTE, I_OPEN_HAT, 30)
        for row in self.piece.kicks:
            grid[first + row][DRUM] = Cell(DRUM_NOTE, I_KICK, 60)
        if section.drums == "full":
            for row in (4, 12):
                grid[first + row][DRUM] = Cell(DRUM_NOTE, I_SNARE, 56)
        if last and section.fill:
            for i, row in enumerate((10, 11, 13, 14, 15)):
                grid[first + row][DRUM] = Cell(DRUM_NOTE, I_SNARE, 30 + 6 * i)
        if section.crash and first == 0:
            grid[0][HAT] = Cell(DRUM_NOTE, I_CRASH, 48)


def build(piece, samples):
    composer = Composer(piece)
    patterns, orders, index = [], [], {}
    for section in piece.sections:
        grid = composer.pattern(section)
        key = repr(grid)
        if key not in index:  # identical sections share one pattern
            index[key] = len(patterns)
            patterns.append(grid)
        orders.append(index[key])
    patterns[orders[0]][0][LEAD].effect = ("speed", 6)
    patterns[orders[0]][0][ARP].effect = ("tempo", piece.tempo)
    return Song(piece.title, CHANNELS, 6, piece.tempo, samples, patterns, orders,
                channel_panning=[7, 4, 8, 5, 10, 8, 8, 11])
