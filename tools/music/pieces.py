"""The six pieces: key, tempo, groove, sounds and form of each."""
from compose import Piece, Section


def form(theme, b, bridge, intro, outro, shift, rounds=1, drums_in_intro="light", quiet=0.85, verse=0.9):
    """Intro; the theme twice; a contrasting section; the theme again (and
    `rounds` - 1 more rounds of both, the theme at the level `verse`); a
    breakdown (at the level `quiet`, as the intro); the bridge twice, rising;
    the theme a step higher for the final; a fading close."""
    sections = [
        Section(intro, bass="long", groove=drums_in_intro, arp="intro", level=quiet, swell=True),
        Section(theme, ("theme", 0), "main", "main", level=0.85, crash=True),
        Section(theme, ("theme", 1), "main", "main", "main", level=0.85, fill=True),
    ]
    for r in range(rounds):
        sections += [
            Section(b, ("b", r), "b", "b", "b", level=0.9, crash=True, fill=True, swell=True),
            Section(theme, ("theme", 2 + r), "main", "main", "main", level=verse, crash=True, fill=True),
        ]
    sections += [
        Section(intro, bass="long", groove="break", arp="intro", level=quiet),
        Section(bridge, ("bridge", 0), "long", None, "intro", level=0.85, swell=True),
        Section(bridge, ("bridge", 1), "b", "b", "main", level=0.85, fill=True, swell=True),
        Section(theme, ("theme", 9), "main", "main", "main", level=1.0, shift=shift, crash=True),
        Section(theme, ("theme", 10), "main", "main", "b", level=1.0, shift=shift, fill=True),
        Section(outro, bass="long", level=0.7, shift=shift, crash=True, ending=True),
    ]
    return sections


STRAIGHT_ARPS = {"intro": "0.1.2.3.2.1.2.3.", "main": "0120312041203102", "b": "0.2.4.2.1.3.5.3."}

PIECES = [
    ("brikkon-theme.xm", Piece(
        "Brikkon Theme", tonic=9, mode="minor", tempo=132, seed=11, beat_rows=4,
        rhythms={"theme": ["walk", "skip", "end", "run", "skip", "end"],
                 "b": ["lilt", "call", "hold", "sync", "call", "end"],
                 "bridge": ["sigh", "push", "hold", "lilt", "push", "end"]},
        bass={"main": "R..R..O.R.F.O.RA", "b": "R.R.R.R.O.O.F.FA", "long": "R---------------"},
        grooves={"main": {"kick": "x.....x.x.......", "snare": "....x.......x...", "hat": "x.o.x.o.x.o.x.oO"},
                 "b": {"kick": "x.......x.x.....", "snare": "....x.......x..o", "hat": "xoxoxoxoxoxoxoxo",
                       "perc": "..o...o...o...o."},
                 "light": {"hat": "..o...o...o...o."}, "break": {"perc": "x...o...x...o..."}},
        arps=STRAIGHT_ARPS,
        volumes={"lead": 50, "arp": 30, "bass": 46, "pad": 25, "kick": 60, "snare": 52, "hat": 40, "perc": 30},
        sections=form(["Am", "F", "C", "G", "Am", "F", "E", "Am"], ["F", "G", "Em", "Am", "Dm", "G", "C", "E"],
                      ["Dm", "Am", "Dm", "E", "F", "C", "Dm", "E"], ["Am", "Am", "F", "F", "C", "C", "G", "E"],
                      ["Am", "F", "Am", "Am"], 2, rounds=3)),
     {"lead": "pulse", "bass": "saw", "pad": "warm", "drums": {"perc": "rim"}}),
    ("crystal-garden.s3m", Piece(
        "Crystal Garden", tonic=5, mode="major", tempo=100, seed=23, global_volume=0.95, beat_rows=4,
        rhythms={"theme": ["lilt", "sigh", "end", "hold", "lilt", "end"],
                 "b": ["call", "walk", "end", "sigh", "call", "end"],
                 "bridge": ["rest-in", "lilt", "hold", "sigh", "walk", "end"]},
        bass={"main": "R.....F.O.....F.", "b": "R..F..O.R..F..O.", "long": "R---------------"},
        grooves={"main": {"kick": "x.........x.....", "snare": "....x.......x...", "hat": "o.x.o.x.o.x.o.x.",
                          "perc": "oooooooooooooooo"},
                 "b": {"kick": "x.....x...x.....", "snare": "........x.......", "hat": "x.o.x.o.x.o.x.o.",
                       "perc": "o.o.o.o.o.o.o.o."},
                 "light": {"perc": "o.o.o.o.o.o.o.o."}, "break": {"hat": "....x.......x..."}},
        arps={"intro": "0..1..2.3..2..1.", "main": "0.1.2.3.4.3.2.1.", "b": "02130213"},
        volumes={"lead": 50, "arp": 32, "bass": 40, "pad": 36, "kick": 58, "snare": 52, "hat": 50, "perc": 30},
        vibrato=(4, 4), glide=0.3,
        sections=form(["F", "Dm", "Bb", "C", "F", "Dm", "Gm", "F"], ["Dm", "Am", "Bb", "F", "Gm", "Am", "Bb", "C"],
                      ["Bb", "C", "Am", "Dm", "Gm", "C", "F", "C"], ["F", "F", "Bb", "Bb", "Gm", "Gm", "C", "C"],
                      ["Bb", "C", "F", "F"], 2, rounds=1, drums_in_intro=None)),
     {"lead": "flute", "bass": "round", "pad": "choir", "pluck": 1.3,
      "drums": {"kick": (55, 100, 0.2), "snare": (220, 0.05, 900), "hat": (8000, 0.012), "perc": "shaker"}}),
    ("night-drive.it", Piece(
        "Night Drive", tonic=2, mode="dorian", tempo=118, seed=37, global_volume=0.93, beat_rows=4,
        rhythms={"theme": ["call", "run", "end", "sync", "trip", "end"],
                 "b": ["push", "sigh", "hold", "call", "push", "end"],
                 "bridge": ["sigh", "walk", "end", "trip", "sigh", "end"]},
        bass={"main": "R.RR.RO.R.RR.FOA", "b": "R---O---R---F--A", "long": "R-------F-------"},
        grooves={"main": {"kick": "x.....x...x.....", "snare": "....x.......x...", "hat": "xxoxxxoxxxoxxxOx"},
                 "b": {"kick": "x...x...x...x...", "snare": "....x.......x...", "hat": "..O...O...O...O."},
                 "light": {"kick": "x.......x.......", "hat": "..o...o...o...o."},
                 "break": {"perc": "x..x..x...x..x.."}},
        arps={"intro": "0.2.1.3.0.2.1.3.", "main": "0213243502132435", "b": "5.4.3.2.1.2.3.4."},
        volumes={"lead": 50, "arp": 30, "bass": 42, "pad": 28, "kick": 62, "snare": 50, "hat": 34, "perc": 30},
        vibrato=(6, 3), echo_rows=3,
        sections=form(["Dm", "C", "Bb", "C", "Dm", "C", "Bb", "A"], ["Gm", "Dm", "F", "C", "Gm", "Dm", "Bb", "A"],
                      ["Bb", "F", "C", "Dm", "Bb", "F", "Gm", "A"], ["Dm", "Dm", "C", "C", "Bb", "Bb", "C", "A"],
                      ["Bb", "A", "Dm", "Dm"], 3, rounds=2)),
     {"lead": "saw", "bass": "square", "pad": "strings", "lead pan": 136,
      "drums": {"kick": (45, 140, 0.2), "snare": (200, 0.09, 600), "hat": (6500, 0.02), "perc": "cowbell",
                "clap": True}}),
    ("swing-shift.xm", Piece(
        "Swing Shift", tonic=7, mode="mixolydian", tempo=96, seed=41, beat_rows=3,
        rhythms={"theme": ["skip", "lilt", "end", "walk", "skip", "end"],
                 "b": ["lilt", "sigh", "hold", "walk", "lilt", "end"],
                 "bridge": ["sigh", "skip", "end", "lilt", "walk", "end"]},
        bass={"main": "R..O..F..A..", "b": "R.FO.FR.FA.F", "long": "R-----------"},
        grooves={"main": {"kick": "x.....x.....", "snare": "...x.....x..", "hat": "x.ox.ox.ox.o"},
                 "b": {"kick": "x..o..x..o..", "snare": "...x..o..x.o", "hat": "x.ox.ox.ox.o", "perc": "..o..o..o..o"},
                 "light": {"hat": "x.ox.ox.ox.o"}, "break": {"perc": "x.ox.ox.ox.o"}},
        arps={"intro": "0.21.32.13.2", "main": "012321012321", "b": "0.23.14.32.1"},
        volumes={"lead": 50, "arp": 30, "bass": 52, "pad": 26, "kick": 56, "snare": 46, "hat": 40, "perc": 24},
        vibrato=(4, 5), glide=0.35, echo_rows=2,
        sections=form(["G", "C", "G", "D7", "G", "C", "D7", "G"], ["C", "C", "G", "Em", "Am", "D7", "G", "D7"],
                      ["Em", "C", "G", "D", "Em", "C", "Am", "D7"], ["G", "G", "C", "C", "G", "G", "D7", "D7"],
                      ["C", "D7", "G", "G"], 1, rounds=1)),
     {"lead": "organ", "bass": "round", "pad": "warm", "pluck": 0.7,
      "drums": {"kick": (58, 110, 0.14), "snare": (160, 0.16, 1500), "hat": (5000, 0.03), "perc": "rim"}}),
    ("high-rise.it", Piece(
        "High Rise", tonic=4, mode="minor", tempo=150, seed=53, beat_rows=4,
        rhythms={"theme": ["hold", "sigh", "end", "lilt", "hold", "end"],
                 "b": ["call", "sigh", "end", "push", "call", "end"],
                 "bridge": ["sigh", "lilt", "hold", "sigh", "sigh", "end"]},
        bass={"main": "R-----R-O-----F-", "b": "R---R---O---R--A", "long": "R---------------"},
        # Half time: the snare on the third beat only, the kick sparse.
        grooves={"main": {"kick": "x.........x.....", "snare": "........x.......", "hat": "x.x.x.x.x.x.x.xO",
                          "perc": "..............o."},
                 "b": {"kick": "x.....x...x.....", "snare": "........x.....o.", "hat": "xoxoxoxoxoxoxoxo"},
                 "light": {"kick": "x...............", "hat": "x...x...x...x..."},
                 "break": {"perc": "x.......o.......", "hat": "....x.......x..."}},
        arps={"intro": "0...2...1...3...", "main": "0.2.1.3.0.2.1.4.", "b": "0.1.2.3.4.5.4.3."},
        volumes={"lead": 50, "arp": 28, "bass": 42, "pad": 21, "kick": 64, "snare": 56, "hat": 28, "perc": 40},
        vibrato=(5, 4), glide=0.25, echo_rows=4,
        sections=form(["Em", "C", "Am", "B", "Em", "C", "D", "Em"], ["C", "D", "Bm", "Em", "Am", "D", "G", "B"],
                      ["Am", "Em", "C", "G", "Am", "Em", "C", "B7"], ["Em", "Em", "C", "C", "Am", "Am", "B", "B"],
                      ["C", "B", "Em", "Em"], 2, rounds=4)),
     {"lead": "brass", "bass": "square", "pad": "strings",
      "drums": {"kick": (42, 160, 0.28), "snare": (175, 0.12, 400), "hat": (7500, 0.014), "perc": "tom"}}),
    ("rush-hour.s3m", Piece(
        "Rush Hour", tonic=0, mode="minor", tempo=160, seed=67, global_volume=0.85, beat_rows=4,
        rhythms={"theme": ["run", "call", "end", "skip", "trip", "end"],
                 "b": ["sync", "walk", "end", "push", "sync", "end"],
                 "bridge": ["hold", "sigh", "end", "sigh", "walk", "end"]},
        bass={"main": "R.O.R.O.R.O.F.OA", "b": "RRO.RRO.RRO.FFOA", "long": "R-------O-------"},
        grooves={"main": {"kick": "x...x...x...x...", "snare": "....x.......x...", "hat": "..O...O...O...O."},
                 "b": {"kick": "x...x...x...x...", "snare": "....x..o....x...", "hat": "xoOoxoOoxoOoxoOo",
                       "perc": "o.o.o.o.o.o.o.o."},
                 "light": {"kick": "x...x...x...x...", "hat": "..o...o...o...o."},
                 "break": {"hat": "..o...o...o...o."}},
        arps={"intro": "0.1.2.3.4.3.2.1.", "main": "0123212301232123", "b": "4321234543212345"},
        volumes={"lead": 50, "arp": 30, "bass": 50, "pad": 31, "kick": 62, "snare": 50, "hat": 46, "perc": 34},
        vibrato=(7, 3), glide=0.15,
        sections=form(["Cm", "Ab", "Eb", "Bb", "Cm", "Ab", "G", "Cm"], ["Ab", "Bb", "Gm", "Cm", "Fm", "Bb", "Eb", "G"],
                      ["Fm", "Cm", "Ab", "Eb", "Fm", "Cm", "Ab", "G"], ["Cm", "Cm", "Ab", "Ab", "Eb", "Eb", "G", "G"],
                      ["Ab", "G", "Cm", "Cm"], 2, rounds=4, quiet=0.7, verse=0.75)),
     {"lead": "reed", "bass": "saw", "pad": "warm", "pluck": 1.2,
      "drums": {"kick": (50, 130, 0.15), "snare": (190, 0.06, 500), "hat": (8500, 0.01), "perc": "shaker",
                "clap": True}}),
]
