"""Synthesised instrument samples. Pitched samples repeat every CYCLE frames
at TONAL_RATE, so that their loops are seamless and middle C sounds close to
261 Hz. Every piece picks its own lead, bass, pad and drum kit."""
import math
import random

from module_writer import Sample

TONAL_RATE = 16726
CYCLE = 64
DRUM_RATE = 32000  # high enough for hats bright up to 16 kHz

# Volume envelopes (tick, level): a quick rise, a settle, the level held
# until the note is released, then a release to silence.
SUSTAINED = [(0, 0), (2, 64), (10, 50), (14, 50), (30, 0)]
PLUCKED = [(0, 0), (1, 64), (24, 30), (26, 30), (40, 0)]
SLOW = [(0, 0), (24, 64), (30, 64), (80, 0)]
BASS_ENVELOPE = [(0, 0), (1, 64), (18, 44), (20, 44), (26, 0)]

# Harmonic recipes: (harmonic, amplitude).
LEADS = {
    "pulse": [(h, abs(math.sin(math.pi * h * 0.25)) / h) for h in range(1, 12)],
    "saw": [(h, 0.9 ** h / h) for h in range(1, 12)],
    "reed": [(1, 1.0), (2, 0.08), (3, 0.6), (4, 0.05), (5, 0.38), (7, 0.22), (9, 0.12), (11, 0.06)],
    "flute": [(1, 1.0), (2, 0.3), (3, 0.12), (4, 0.06), (5, 0.03)],
    "brass": [(1, 1.0), (2, 0.7), (3, 0.55), (4, 0.4), (5, 0.3), (6, 0.2), (7, 0.12), (8, 0.08)],
    "organ": [(1, 1.0), (2, 0.8), (4, 0.5), (6, 0.25), (8, 0.2)],
}
PADS = {
    "warm": [(1, 1.0), (2, 0.25), (3, 0.12), (4, 0.05)],
    "strings": [(h, 0.75 ** h) for h in range(1, 8)],
    "choir": [(1, 1.0), (2, 0.5), (3, 0.2), (5, 0.1)],
}
BASSES = {
    "round": [(1, 1.0), (2, 0.35), (3, 0.1)],
    "saw": [(h, 1.0 / h * (0.85 ** h)) for h in range(1, 14)],
    "square": [(h, 1.0 / h) for h in range(1, 12, 2)],
}


def _periodic(partials, frames, detunes=(0,)):
    """`frames` (a multiple of CYCLE) of a sum of harmonics [(harmonic,
    amplitude)], one voice per detune in whole extra cycles over `frames`:
    the result repeats seamlessly every `frames` frames."""
    cycles = frames // CYCLE
    return [sum(a * math.sin(h * 2 * math.pi * (cycles + extra) * i / frames)
                for extra in detunes for h, a in partials)
            for i in range(frames)]


def _normalised(data, peak=0.9):
    top = max(abs(s) for s in data) or 1.0
    return [s * peak / top for s in data]


def _looped(name, wave, envelope, volume, panning=128, fadeout=256):
    """One period of a wave looping for as long as the note is held."""
    return Sample(name, _normalised(wave), TONAL_RATE, 0, len(wave), volume, panning, envelope, fadeout)


def lead(kind, volume=40, panning=110):
    detunes = (0, 1) if kind in ("saw", "brass") else (0,)
    return _looped("lead " + kind, _periodic(LEADS[kind], CYCLE * 16, detunes), SUSTAINED, volume, panning)


def echo(of, panning):
    """The lead's sound for its echo, placed elsewhere in the stereo image."""
    return Sample("echo", of.data, of.rate, of.loop_start, of.loop_length, of.volume, panning, of.envelope,
                  of.fadeout)


def pads(kind, volume=28):
    """Three pad voices, spread from left to right; two tones one cycle apart
    over the period in each: a slow, even chorus."""
    wave = _normalised(_periodic(PADS[kind], CYCLE * 128, (0, 1)))
    return [Sample(f"pad {kind} {side}", wave, TONAL_RATE, 0, len(wave), volume, panning, SLOW, 128)
            for side, panning in (("l", 24), ("c", 128), ("r", 232))]


def bass(kind, volume=48):
    return _looped("bass " + kind, _periodic(BASSES[kind], CYCLE * 8), BASS_ENVELOPE, volume)


def pluck(volume=30, brightness=1.0):
    """A bell-like pluck that dies away by itself."""
    out = []
    for i in range(int(TONAL_RATE * 0.6)):
        t = i / TONAL_RATE
        phase = 2 * math.pi * i / CYCLE
        value = (math.sin(phase) * math.exp(-t / 0.25)
                 + 0.5 * brightness * math.sin(2 * phase) * math.exp(-t / 0.12)
                 + 0.3 * brightness * math.sin(3 * phase) * math.exp(-t / 0.06)
                 + 0.15 * brightness * math.sin(5 * phase) * math.exp(-t / 0.03))
        out.append(value * min(1.0, t / 0.002))
    return Sample("arp", _normalised(out), TONAL_RATE, 0, 0, volume, 128, PLUCKED, 512)


def _drum(name, seconds, voice, volume, panning=128, rate=DRUM_RATE, drive=2.5):
    """A drum sound, its peaks rounded off (`drive`) so that it is heard
    as loud as a held note of the same peak."""
    data = [math.tanh(drive * voice(i / rate)) for i in range(int(rate * seconds))]
    fade = int(rate * 0.005)
    for i in range(fade):
        data[-1 - i] *= i / fade
    return Sample("drum " + name, _normalised(data), rate, 0, 0, volume, panning)


def _filtered_noise(rng, seconds, rate, low_cut, high_cut):
    """Noise between two one-pole corners."""
    lo = hi = 0.0
    a_hi = 1 - math.exp(-2 * math.pi * high_cut / rate)
    a_lo = 1 - math.exp(-2 * math.pi * low_cut / rate)
    out = []
    for _ in range(int(rate * seconds)):
        x = rng.uniform(-1, 1)
        hi += a_hi * (x - hi)
        lo += a_lo * (hi - lo)
        out.append(hi - lo)
    return out


def drums(seed, bar_seconds, kick=(50, 120, 0.16), snare=(185, 0.07, 300), hat=(7000, 0.015), perc="shaker",
          clap=False):
    """A kit: kick (end pitch, start pitch, decay), snare (tone, noise decay,
    low corner of its noise), hats (low corner, closed decay), one extra
    percussion voice ("shaker", "rim", "tom" or "cowbell"), a crash and a
    cymbal growing over (at most) one bar for swells."""
    rng = random.Random(seed)
    low, high, decay = kick

    def kick_voice(t):
        phase = 2 * math.pi * (low * t + (high - low) * 0.04 * (1 - math.exp(-t / 0.04)))
        return math.sin(phase) * math.exp(-t / decay) + rng.uniform(-1, 1) * 0.25 * math.exp(-t / 0.003)

    tone, noise_decay, noise_low = snare
    snare_noise = _filtered_noise(rng, 0.35, DRUM_RATE, noise_low, 9000)

    def snare_voice(t):
        body = 0.6 * math.sin(2 * math.pi * tone * t) * math.exp(-t / 0.05)
        if clap:  # three quick bursts before the tail, as hands clap
            bursts = sum(math.exp(-(t - k * 0.011) / 0.004) for k in range(3) if t >= k * 0.011)
            return 0.2 * body + snare_noise[int(t * DRUM_RATE)] * (bursts + math.exp(-t / noise_decay))
        return body + snare_noise[int(t * DRUM_RATE)] * 1.4 * math.exp(-t / noise_decay)

    hat_low, closed = hat
    hat_noise = _filtered_noise(rng, 0.4, DRUM_RATE, hat_low, 15000)
    crash_noise = _filtered_noise(rng, 1.1, 22050, 2500, 9000)
    crash = [crash_noise[i] * math.exp(-i / 22050 / 0.4) for i in range(len(crash_noise))]
    swell_noise = _filtered_noise(rng, min(bar_seconds, 1.2), 22050, 2500, 9000)
    swell = [s * (i / len(swell_noise)) ** 2 for i, s in enumerate(swell_noise)]
    extra = {
        "shaker": (0.09, lambda t: hat_noise[int(t * DRUM_RATE)] * math.sin(math.pi * min(1.0, t / 0.09))),
        "rim": (0.06, lambda t: math.sin(2 * math.pi * 1700 * t) * math.exp(-t / 0.008)
                + 0.5 * hat_noise[int(t * DRUM_RATE)] * math.exp(-t / 0.004)),
        "tom": (0.3, lambda t: math.sin(2 * math.pi * (110 * t + 60 * 0.05 * (1 - math.exp(-t / 0.05))))
                * math.exp(-t / 0.12)),
        "cowbell": (0.2, lambda t: (math.sin(2 * math.pi * 560 * t) + math.sin(2 * math.pi * 845 * t))
                    * math.exp(-t / 0.06)),
    }[perc]
    return [
        _drum("kick", 0.34, kick_voice, 64),
        _drum("snare", 0.3, snare_voice, 60, panning=140),
        _drum("hat", 0.06, lambda t: hat_noise[int(t * DRUM_RATE)] * math.exp(-t / closed), 48, 200, drive=4),
        _drum("open hat", 0.3, lambda t: hat_noise[int(t * DRUM_RATE)] * math.exp(-t / 0.09), 40, 206, drive=4),
        _drum("perc", extra[0], extra[1], 48, 50),
        Sample("drum crash", _normalised(crash), 22050, 0, 0, 36, 100),
        Sample("drum swell", _normalised(swell), 22050, 0, 0, 36, 160),
    ]
