"""Harmony and melody: chord names, the key's scale bent to a chord, and
eight-bar themes built from a motif, with varied restatements."""
import random

NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
SCALES = {"major": [0, 2, 4, 5, 7, 9, 11], "minor": [0, 2, 3, 5, 7, 8, 10], "dorian": [0, 2, 3, 5, 7, 9, 10],
          "mixolydian": [0, 2, 4, 5, 7, 9, 10]}
LOW, HIGH = 67, 86  # the lead's register; the pad stays below it

# Rhythms of one bar in sixteenths: (start, length) of each note.
RHYTHMS = {
    "walk": [(0, 4), (4, 4), (8, 2), (10, 2), (12, 4)],
    "skip": [(0, 3), (3, 3), (6, 2), (8, 4), (12, 2), (14, 2)],
    "lilt": [(0, 6), (6, 2), (8, 4), (12, 4)],
    "run": [(0, 2), (2, 2), (4, 2), (6, 2), (8, 8)],
    "call": [(0, 2), (2, 2), (4, 4), (8, 8)],
    "sigh": [(0, 8), (8, 4), (12, 4)],
    "hold": [(0, 12), (12, 4)],
    "push": [(2, 4), (6, 2), (8, 6), (14, 2)],
    "sync": [(0, 3), (3, 3), (6, 4), (10, 6)],
    "trip": [(0, 2), (2, 4), (6, 2), (8, 2), (10, 6)],
    "end": [(0, 12)],
    "rest-in": [(4, 4), (8, 2), (10, 2), (12, 4)],
}


def chord_tones(name):
    """Pitch classes of a chord name such as "Am", "Bb", "E7" or "Fmaj7"."""
    root = NAMES[name[0]] + (-1 if name[1:2] == "b" else 1 if name[1:2] == "#" else 0)
    rest = name[1:].lstrip("b#")
    minor = rest.startswith("m") and not rest.startswith("maj")
    tones = [root % 12, (root + (3 if minor else 4)) % 12, (root + 7) % 12]
    if rest.endswith("maj7"):
        tones.append((root + 11) % 12)
    elif rest.endswith("7"):
        tones.append((root + 10) % 12)
    return tones


def pitches(classes, low, high):
    return [p for p in range(low, high + 1) if p % 12 in classes]


def nearest(classes, target, low, high):
    return min(pitches(classes, low, high), key=lambda p: (abs(p - target), p))


class Melodist:
    def __init__(self, tonic, mode, seed, rhythms):
        self.scale = [(tonic + s) % 12 for s in SCALES[mode]]
        self.seed = seed
        self.rng = random.Random(seed)
        self.rhythms = rhythms      # motif name -> six rhythm names
        self.motifs = {}

    def local_scale(self, chord):
        """The key's scale bent to the chord (e.g. G# over E in A minor)."""
        tones = chord_tones(chord)
        bent = []
        for pc in self.scale:
            near = [t for t in tones if (t - pc) % 12 in (1, 11)]
            bent.append(near[0] if near and pc not in tones else pc)
        return sorted(set(bent))

    def bar(self, chord, rhythm, previous, direction, cadence=None):
        notes = []
        for index, (start, length) in enumerate(rhythm):
            strong = start % 4 == 0
            if cadence is not None and index == len(rhythm) - 1:
                pitch = nearest([cadence], previous, LOW, HIGH)
            else:
                pool = pitches(chord_tones(chord) if strong else self.local_scale(chord), LOW, HIGH)

                def score(p):
                    step = p - previous
                    leap = abs(step)
                    return (abs(leap - (3 if strong else 2)) + (3 if leap > 7 else 0) + (2 if step * direction < 0 else 0)
                            + (1.5 if step == 0 else 0) + self.rng.random() * 2.4)
                pitch = min(pool, key=score)
            notes.append([start, length, pitch, strong])
            if pitch >= HIGH - 4:
                direction = -1
            elif pitch <= LOW + 2:
                direction = 1
            previous = pitch
        return notes, previous

    def moved(self, notes, chord):
        """A bar moved to fit another chord, keeping its shape."""
        tones, scale = chord_tones(chord), self.local_scale(chord)
        shift = nearest(tones, notes[0][2], LOW, HIGH) - notes[0][2]
        return [[s, n, nearest(tones if strong else scale, p + shift, LOW - 2, HIGH + 2), strong]
                for s, n, p, strong in notes]

    def motif(self, name, chords):
        """Eight bars: a motif, its answer, the motif moved, a half close;
        the motif again, two new bars and a close on the tonic chord's root."""
        if name in self.motifs:
            return self.motifs[name]
        rhythm = [RHYTHMS[r] for r in self.rhythms[name]]
        bars, previous, direction = [], 71 + self.rng.randrange(-3, 4), 1
        for i, chord in enumerate(chords[:8]):
            if i in (2, 4):
                notes = self.moved(bars[0], chord)
                previous = notes[-1][2]
            else:
                slot = {0: 0, 1: 1, 3: 2, 5: 3, 6: 4, 7: 5}[i]
                cadence = {3: chord_tones(chord)[1], 7: chord_tones(chord)[0]}.get(i)
                notes, previous = self.bar(chord, rhythm[slot], previous, direction, cadence)
            direction = -direction
            bars.append(notes)
        self.motifs[name] = (list(chords[:8]), bars)
        return self.motifs[name]

    def statement(self, name, chords, variation):
        """The motif over `chords` (a motif's first statement fixes it), varied
        when `variation` is above 0: notes split into neighbour tones, a bar
        lifted to other chord tones, each choice fixed by the seed."""
        first_chords, bars = self.motif(name, chords)
        bars = [[list(n) for n in bar] for bar in bars]
        bars = [bar if first_chords[i] == chords[i] else self.moved(bar, chords[i]) for i, bar in enumerate(bars)]
        if variation:
            rng = random.Random(f"{self.seed}/{name}/{variation}")
            for i, bar in enumerate(bars):
                if i in (3, 7) or rng.random() < 0.35:
                    continue
                longest = max(range(len(bar)), key=lambda k: bar[k][1])
                start, length, pitch, strong = bar[longest]
                if length >= 4 and rng.random() < 0.7:
                    scale = pitches(self.local_scale(chords[i]), LOW - 2, HIGH + 2)
                    step = scale.index(pitch) + rng.choice((-1, 1)) if pitch in scale else None
                    neighbour = scale[max(0, min(len(scale) - 1, step))] if step is not None else pitch
                    half = length // 2
                    bar[longest:longest + 1] = [[start, half, pitch, strong], [start + half, length - half, neighbour,
                                                                                  False]]
                else:
                    tones = pitches(chord_tones(chords[i]), LOW, HIGH)
                    for note in bar:
                        if note[3]:
                            higher = [t for t in tones if t > note[2]]
                            note[2] = higher[0] if higher and rng.random() < 0.5 else note[2]
        return bars[:len(chords)]
