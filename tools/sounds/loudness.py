"""Loudness of a short sound as the ear judges it: the K-weighting of
ITU-R BS.1770 (a high shelf of +4 dB above ~1.7 kHz and a high pass below
~38 Hz), then the mean square over the whole sound, without gating, since an
effect is shorter than the standard's 400 ms blocks."""
import math


def coefficients(rate):
    """The two biquads (b, a) of the K-weighting at `rate` hertz."""
    gain, f0, q = 3.99984385397, 1681.9744509555319, 0.7071752369554193
    a_ = 10 ** (gain / 40)
    w0 = 2 * math.pi * f0 / rate
    alpha, cos = math.sin(w0) / (2 * q), math.cos(w0)
    root = 2 * math.sqrt(a_) * alpha
    shelf = ([a_ * ((a_ + 1) + (a_ - 1) * cos + root), -2 * a_ * ((a_ - 1) + (a_ + 1) * cos),
              a_ * ((a_ + 1) + (a_ - 1) * cos - root)],
             [(a_ + 1) - (a_ - 1) * cos + root, 2 * ((a_ - 1) - (a_ + 1) * cos), (a_ + 1) - (a_ - 1) * cos - root])
    f0, q = 38.13547087602444, 0.5003270373238773
    w0 = 2 * math.pi * f0 / rate
    alpha, cos = math.sin(w0) / (2 * q), math.cos(w0)
    high_pass = ([(1 + cos) / 2, -(1 + cos), (1 + cos) / 2], [1 + alpha, -2 * cos, 1 - alpha])
    return [shelf, high_pass]


def _biquad(samples, b, a):
    b = [v / a[0] for v in b]
    a1, a2 = a[1] / a[0], a[2] / a[0]
    x1 = x2 = y1 = y2 = 0.0
    out = []
    for x in samples:
        y = b[0] * x + b[1] * x1 + b[2] * x2 - a1 * y1 - a2 * y2
        x1, x2, y1, y2 = x, x1, y, y1
        out.append(y)
    return out


def loudness(samples, rate):
    """LUFS of a mono sound heard on one channel."""
    for b, a in coefficients(rate):
        samples = _biquad(samples, b, a)
    mean_square = sum(s * s for s in samples) / len(samples)
    return -0.691 + 10 * math.log10(mean_square or 1e-20)
