"""Synthesised instrument samples. Pitched samples repeat every CYCLE frames
at TONAL_RATE, so that their loops are seamless and middle C sounds close to
261 Hz."""
import math
import random

from module_writer import Sample

TONAL_RATE = 16726
CYCLE = 64
DRUM_RATE = 22050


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


def _instrument(name, wave, attack, decay, sustain, body_frames, volume):
    """An attack and decay over the first `body_frames` frames of the periodic
    `wave`, then one whole period of it looping at the level reached."""
    def level(i):
        t = i / TONAL_RATE
        return t / attack if t < attack else sustain + (1 - sustain) * math.exp(-(t - attack) / decay)

    period = len(wave)
    body = [wave[i % period] * level(i) for i in range(body_frames)]
    hold = level(body_frames)
    tail = [wave[(body_frames + i) % period] * hold for i in range(period)]
    data = _normalised(body + tail)
    return Sample(name, data, TONAL_RATE, len(body), len(tail), volume)


def lead():
    partials = [(1, 1.0), (2, 0.35), (3, 0.45), (4, 0.12), (5, 0.2), (6, 0.05), (7, 0.1), (9, 0.05)]
    return _instrument("lead", _periodic(partials, CYCLE * 16), 0.012, 0.25, 0.65, CYCLE * 120, 44)


def bass():
    partials = [(h, 1.0 / h * (0.85 ** h)) for h in range(1, 14)]
    return _instrument("bass", _periodic(partials, CYCLE * 8), 0.004, 0.12, 0.45, CYCLE * 160, 56)


def pad():
    partials = [(1, 1.0), (2, 0.25), (3, 0.12), (4, 0.05)]
    # Two voices one cycle apart over the period: a slow, even chorus.
    wave = _periodic(partials, CYCLE * 128, (0, 1))
    return _instrument("pad", wave, 0.12, 1.0, 1.0, CYCLE * 40, 30)


def pluck(panning=96):
    """A bell-like pluck that dies away by itself."""
    length = int(TONAL_RATE * 0.7)
    out = []
    for i in range(length):
        t = i / TONAL_RATE
        phase = 2 * math.pi * i / CYCLE
        value = (math.sin(phase) * math.exp(-t / 0.25)
                 + 0.5 * math.sin(2 * phase) * math.exp(-t / 0.12)
                 + 0.25 * math.sin(3 * phase) * math.exp(-t / 0.06)
                 + 0.12 * math.sin(5 * phase) * math.exp(-t / 0.03))
        out.append(value * min(1.0, t / 0.002))
    return Sample("pluck", _normalised(out), TONAL_RATE, 0, 0, 34, panning)


def _drum(name, seconds, voice, volume, panning=128, rate=DRUM_RATE):
    data = [voice(i / rate) for i in range(int(rate * seconds))]
    fade = int(rate * 0.005)
    for i in range(fade):
        data[-1 - i] *= i / fade
    return Sample(name, _normalised(data), rate, 0, 0, volume, panning)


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


def drums(seed):
    rng = random.Random(seed)

    def kick(t):
        phase = 2 * math.pi * (50 * t + 110 * 0.04 * (1 - math.exp(-t / 0.04)))
        return math.sin(phase) * math.exp(-t / 0.16) + (rng.uniform(-1, 1) * 0.2 * math.exp(-t / 0.004))

    snare_noise = _filtered_noise(rng, 0.3, DRUM_RATE, 300, 7000)

    def snare(t):
        tone = math.sin(2 * math.pi * 185 * t) * math.exp(-t / 0.05)
        return 0.6 * tone + snare_noise[int(t * DRUM_RATE)] * 1.4 * math.exp(-t / 0.07)

    hat_noise = _filtered_noise(rng, 0.4, DRUM_RATE, 6000, 10000)
    crash_noise = _filtered_noise(rng, 1.4, 16000, 3000, 7500)
    return [
        _drum("kick", 0.32, kick, 60),
        _drum("snare", 0.3, snare, 44, panning=120),
        _drum("closed hat", 0.07, lambda t: hat_noise[int(t * DRUM_RATE)] * math.exp(-t / 0.015), 30, 150),
        _drum("open hat", 0.35, lambda t: hat_noise[int(t * DRUM_RATE)] * math.exp(-t / 0.1), 24, 150),
        _drum("crash", 1.4, lambda t: crash_noise[int(t * 16000)] * math.exp(-t / 0.45), 26, 100, rate=16000),
    ]
