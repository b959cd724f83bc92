"""Turns a description of a piece (key, tempo, groove, sections) into a song:
a lead with its echo, plucked arpeggios, a bass line, a three-voice pad and
drums, written on one long timeline and then cut into four-bar patterns."""
import math
from dataclasses import dataclass, field

from melody import Melodist, chord_tones, nearest, pitches
from module_writer import NOTE_OFF, Cell, Song

ROLES = ["lead", "echo", "arp", "bass", "pad1", "pad2", "pad3", "kick", "snare", "hat", "perc", "fx"]
CH = {role: i for i, role in enumerate(ROLES)}
# 0 left .. 15 right, for the formats that pan by channel
PANNING = [6, 13, 3, 7, 2, 7, 13, 7, 8, 11, 4, 10]


@dataclass
class Section:
    chords: list                  # one chord name per bar, four or eight bars
    melody: object = None         # (motif name, variation) or None
    bass: str = None              # a key of Piece.bass, None: no bass
    groove: str = None            # a key of Piece.grooves, None: no drums
    arp: str = None               # a key of Piece.arps
    pad: bool = True
    level: float = 1.0            # the section's dynamics, applied to every volume
    shift: int = 0                # semitones up (the final key change)
    swell: bool = False           # pad and cymbal swell into the next section
    fill: bool = False            # drum fill on the last bar
    crash: bool = False
    ending: bool = False


@dataclass
class Piece:
    title: str
    tonic: int
    mode: str
    tempo: int
    seed: int
    beat_rows: int                # 4: straight sixteenths; 3: swung (triplet) eighths
    rhythms: dict                 # motif name -> six rhythm names
    bass: dict                    # name -> one bar: R root, F fifth, O octave, A approach, - hold, . release
    grooves: dict                 # name -> {"kick"|"snare"|"hat"|"perc": one bar, x accent o soft O open .}
    arps: dict                    # name -> one bar of chord-tone digits and dots
    volumes: dict                 # role -> 0..64
    vibrato: tuple = (5, 3)       # speed, depth on held lead notes
    glide: float = 0.2            # share of steps of up to a third taken as slides
    echo_rows: int = 3
    sections: list = field(default_factory=list)
    global_volume: float = 1.0


class Arranger:
    def __init__(self, piece, instruments, swell_seconds):
        self.piece = piece
        self.swell_seconds = swell_seconds
        self.ins = instruments   # role name -> 1-based instrument number
        self.melodist = Melodist(piece.tonic, piece.mode, piece.seed, piece.rhythms)
        self.bar_rows = 4 * piece.beat_rows
        self.rows = []
        self.voicing = [52, 55, 60]

    def row_of(self, sixteenth):
        """The row of a sixteenth within a bar: swung grids put the second
        and fourth sixteenth of a beat on the last third of the beat."""
        beat, part = divmod(sixteenth, 4)
        if self.piece.beat_rows == 4:
            return sixteenth
        return 3 * beat + (0, 1, 2, 2)[part]

    def put(self, row, role, note=None, instrument=None, volume=None, effect=None):
        cell = self.rows[row][CH[role]]
        if note is not None:
            cell.note = note
            cell.instrument = self.ins[instrument or role] if note != NOTE_OFF else 0
        if volume is not None:
            cell.volume = max(0, min(64, round(volume)))
        if effect is not None:
            cell.effect = effect

    # --- parts ---------------------------------------------------------------

    def lead(self, first, section):
        bars = self.melodist.statement(section.melody[0], section.chords, section.melody[1])
        vol = self.piece.volumes["lead"] * section.level
        previous_end, previous_pitch = None, None
        for bar, notes in enumerate(bars):
            for index, (start, length, pitch, strong) in enumerate(notes):
                row = first + bar * self.bar_rows + self.row_of(start)
                end = first + bar * self.bar_rows + (self.row_of(start + length) if start + length < 16
                                                     else self.bar_rows)
                pitch += section.shift
                legato = previous_end == row and previous_pitch is not None and abs(pitch - previous_pitch) <= 4
                if legato and pitch != previous_pitch and (row * 7 + pitch) % 10 < 10 * self.piece.glide:
                    self.put(row, "lead", pitch, volume=vol * (1.0 if strong else 0.85), effect=("tone_porta", 24))
                    self.rows[row][CH["lead"]].instrument = 0
                else:
                    self.put(row, "lead", pitch, volume=vol * (1.0 if strong else 0.85))
                held = end - row
                if held >= 4:
                    speed, depth = self.piece.vibrato
                    for r in range(row + 2, end):
                        self.put(r, "lead", effect=("vibrato", speed, depth))
                last = bar == len(bars) - 1 and index == len(notes) - 1
                if last and held >= 6 and section.level < 1:
                    self.put(end - 1, "lead", effect=("porta_down", 6))  # a fall at the close of a quiet phrase
                if end < len(self.rows) and (index == len(notes) - 1 or notes[index + 1][0] > start + length):
                    self.put(end, "lead", NOTE_OFF)
                previous_end, previous_pitch = end, pitch

    def echo(self, first, last):
        """The lead again, later, softer and on the other side."""
        delay = self.piece.echo_rows
        for row in range(first, last):
            source = self.rows[row][CH["lead"]]
            if row + delay >= len(self.rows) or (source.note is None and source.effect is None):
                continue
            target = self.rows[row + delay][CH["echo"]]
            target.note = source.note
            target.instrument = self.ins["echo"] if source.instrument else 0
            target.volume = None if source.volume is None else round(source.volume * 0.5)
            target.effect = source.effect if source.effect and source.effect[0] != "porta_down" else None

    def bass(self, first, section):
        pattern = self.piece.bass[section.bass]
        vol = self.piece.volumes["bass"] * section.level
        steps = self.bar_rows // len(pattern) if len(pattern) < self.bar_rows else 1
        for bar, chord in enumerate(section.chords):
            root = nearest([chord_tones(chord)[0]], 38, 33, 44) + section.shift
            following = section.chords[(bar + 1) % len(section.chords)]
            target = nearest([chord_tones(following)[0]], root, 31, 47) + section.shift
            for i, symbol in enumerate(pattern):
                row = first + bar * self.bar_rows + i * steps
                note = {"R": root, "F": root + 7, "O": root + 12, "A": target - 1 if target > root else target + 1,
                        ".": NOTE_OFF}.get(symbol)
                if note is not None:
                    self.put(row, "bass", note, volume=None if note == NOTE_OFF else vol * (1.0 if i % 4 == 0 else 0.8))

    def pad(self, first, section):
        vol = self.piece.volumes["pad"] * section.level
        for bar, chord in enumerate(section.chords):
            if bar and chord == section.chords[bar - 1]:
                continue
            for role, pitch in zip(("pad1", "pad2", "pad3"), self.pad_voicing(chord)):
                self.put(first + bar * self.bar_rows, role, pitch + section.shift, volume=vol)

    def pad_voicing(self, chord):
        """Each voice moves to the nearest tone of the chord, all tones present,
        kept below the lead's register."""
        tones = chord_tones(chord)[:3]
        best = None
        for order in ([0, 1, 2], [1, 2, 0], [2, 0, 1]):
            voices = [nearest([tones[o]], v, 48, 62) for o, v in zip(order, self.voicing)]
            cost = sum(abs(a - b) for a, b in zip(voices, self.voicing))
            if len(set(voices)) == 3 and (best is None or cost < best[0]):
                best = (cost, voices)
        self.voicing = sorted(best[1])
        return self.voicing

    def arp(self, first, section):
        pattern = self.piece.arps[section.arp]
        vol = self.piece.volumes["arp"] * section.level
        steps = self.bar_rows // len(pattern)
        for bar, chord in enumerate(section.chords):
            tones = pitches(chord_tones(chord), 60, 84)[:6]
            for i, symbol in enumerate(pattern):
                if symbol.isdigit():
                    row = first + bar * self.bar_rows + i * steps
                    side = 40 if i % 2 == 0 else 216  # notes alternate between the sides
                    self.put(row, "arp", tones[int(symbol) % len(tones)] + section.shift,
                             volume=vol * (1.0 if i * steps % self.piece.beat_rows == 0 else 0.75),
                             effect=("pan", side))

    def drums(self, first, section):
        groove = self.piece.grooves[section.groove]
        level = section.level
        for bar in range(len(section.chords)):
            start = first + bar * self.bar_rows
            fill = section.fill and bar == len(section.chords) - 1
            for voice, pattern in groove.items():
                steps = self.bar_rows // len(pattern)
                for i, symbol in enumerate(pattern):
                    row = start + i * steps
                    if fill and voice in ("snare", "kick") and i * steps >= self.bar_rows // 2:
                        continue
                    if symbol in "xoO":
                        role = "hat" if voice == "hat" else voice
                        instrument = "open hat" if symbol == "O" else role
                        accent = 1.0 if symbol in "xO" else 0.6
                        self.put(row, role, 60, instrument, self.piece.volumes[voice] * accent * level)
            if fill:
                half = self.bar_rows // 2
                for i, row in enumerate(range(start + half, start + self.bar_rows, max(1, self.piece.beat_rows // 2))):
                    self.put(row, "snare", 60, volume=self.piece.volumes["snare"] * (0.45 + 0.08 * i) * level,
                             effect=("retrig", 3) if i == 3 else None)
                self.put(start + half, "kick", 60, volume=self.piece.volumes["kick"] * level)

    def swell(self, first, section):
        """The last bar rises into the next section: the pad starts low and
        slides up, a reversed cymbal grows towards the downbeat."""
        start = first + (len(section.chords) - 1) * self.bar_rows
        for role in ("pad1", "pad2", "pad3"):
            if self.rows[start][CH[role]].note is None:
                self.put(start, role, volume=self.piece.volumes["pad"] * 0.35)
            for row in range(start + 1, start + self.bar_rows, 3):
                self.put(row, role, effect=("volslide", 1, 0))
        row_seconds = 2.5 * (24 // self.piece.beat_rows) / self.piece.tempo
        rows = math.ceil(self.swell_seconds / row_seconds)
        self.put(start + max(0, self.bar_rows - rows), "fx", 60, "swell", 48)

    def ending(self, first, section):
        """Everything fades over the last bars and stops."""
        last = first + len(section.chords) * self.bar_rows
        for row in range(first, last):
            for cell in self.rows[row]:
                if cell.volume is not None:
                    cell.volume = round(cell.volume * (last - row) / (last - first))
        for row in range(first + self.bar_rows, last - 1, 2 * self.piece.beat_rows):
            for role in ("lead", "echo", "bass", "pad1", "pad2", "pad3", "arp"):
                if self.rows[row][CH[role]].effect is None:
                    self.put(row, role, effect=("volslide", 0, 1))
        for role in ROLES:
            self.put(last - 1, role, NOTE_OFF)

    # --- the whole ---------------------------------------------------------------

    def arrange(self):
        total = sum(len(s.chords) for s in self.piece.sections) * self.bar_rows
        self.rows = [[Cell() for _ in ROLES] for _ in range(total)]
        first = 0
        for section in self.piece.sections:
            length = len(section.chords) * self.bar_rows
            if section.pad:
                self.pad(first, section)
            elif first:
                for role in ("pad1", "pad2", "pad3"):
                    self.put(first, role, NOTE_OFF)
            if section.bass:
                self.bass(first, section)
            if section.arp:
                self.arp(first, section)
            if section.groove:
                self.drums(first, section)
            if section.melody:
                self.lead(first, section)
            elif first:
                self.put(first, "lead", NOTE_OFF)
            if section.crash:
                self.put(first, "fx", 60, "crash", 44 * max(section.level, 0.6))
            if section.swell:
                self.swell(first, section)
            if section.ending:
                self.ending(first, section)
            first += length
        self.echo(0, total)
        return self.rows


def build(piece, samples):
    """The song of `piece`; `samples` are named by role (lead, echo, ...)."""
    instruments = {s.name.split(" ", 1)[1] if s.name.startswith("drum ") else s.name.split(" ")[0]: i
                   for i, s in enumerate(samples, 1)}
    pads = [i for i, s in enumerate(samples, 1) if s.name.startswith("pad")]
    instruments.update({f"pad{n}": i for n, i in enumerate(pads, 1)})
    swell = samples[instruments["swell"] - 1]
    rows = Arranger(piece, instruments, len(swell.data) / swell.rate).arrange()
    rows[0][CH["lead"]].effect = ("speed", 24 // piece.beat_rows)
    rows[0][CH["echo"]].effect = ("tempo", piece.tempo)
    length = 16 * piece.beat_rows
    patterns, orders, index = [], [], {}
    for start in range(0, len(rows), length):
        grid = rows[start:start + length]
        key = repr(grid)
        if key not in index:  # identical stretches share one pattern
            index[key] = len(patterns)
            patterns.append(grid)
        orders.append(index[key])
    return Song(piece.title, len(ROLES), 24 // piece.beat_rows, piece.tempo, samples, patterns, orders,
                channel_panning=PANNING, global_volume=piece.global_volume)
