/*
 * Reduces a picture to an 8-bit palette image and encodes such an image as a GIF. The first half
 * samples the picture, splits the samples into boxes of similar colours, averages each box into a
 * palette entry, and then maps the pixels row by row while passing the rounding error on to their
 * neighbours. The second half writes the header and colour table, compresses the index bytes into
 * variable-width codes and cuts the result into length-prefixed blocks. The halves share no state:
 * the writer relies only on its input having one index byte per pixel and a colour table.
 */
#include "tools/artwork/skins/Indexed.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace brikkon {

namespace {

using Box = std::vector<QRgb>;

int channel(QRgb c, int k) { return k == 0 ? qRed(c) : k == 1 ? qGreen(c) : qBlue(c); }

// The channel with the widest spread in the box, and that spread.
std::pair<int, int> widest(const Box& box)
{
    // Starting below zero lets a box of one single colour still report channel 0 with spread 0. On
    // a tie the earlier channel wins. The box must not be empty, as the extremes are dereferenced.
    int best = 0, spread = -1;
    for (int k = 0; k < 3; ++k) {
        const auto [lo, hi] = std::minmax_element(box.begin(), box.end(), [k](QRgb a, QRgb b) {
            return channel(a, k) < channel(b, k);
        });
        if (channel(*hi, k) - channel(*lo, k) > spread) {
            spread = channel(*hi, k) - channel(*lo, k);
            best = k;
        }
    }
    return {best, spread};
}

QRgb average(const Box& box)
{
    // Adding 0.5 before the cut to int rounds to nearest: reds of 10 and 13 average 11.5 and give
    // 12.
    double r = 0, g = 0, b = 0;
    for (QRgb c : box) {
        r += qRed(c);
        g += qGreen(c);
        b += qBlue(c);
    }
    const double n = static_cast<double>(box.size());
    return qRgb(static_cast<int>(r / n + 0.5), static_cast<int>(g / n + 0.5), static_cast<int>(b / n + 0.5));
}

QList<QRgb> medianCut(const QImage& rgb)
{
    // Every third pixel in each direction is plenty to find the colours.
    Box all;
    // Repeated colours are kept, so the medians follow how much of the picture a colour covers.
    for (int y = 0; y < rgb.height(); y += 3)
        for (int x = 0; x < rgb.width(); x += 3)
            all.push_back(rgb.pixel(x, y) | 0xFF000000u);
    std::vector<Box> boxes{all};
    // Each pass replaces one box with two. It ends early when no box has any spread left, so a
    // picture with few colours gets a palette shorter than 256.
    while (boxes.size() < 256) {
        auto split = boxes.end();
        int bestSpread = 0;
        for (auto it = boxes.begin(); it != boxes.end(); ++it)
            if (it->size() > 1)
                if (const int spread = widest(*it).second; spread > bestSpread) {
                    bestSpread = spread;
                    split = it;
                }
        if (split == boxes.end())
            break;
        const int k = widest(*split).first;
        // The box is moved out before erase and emplace_back, which invalidate the iterator; the
        // channel has to be read before that.
        Box box = std::move(*split);
        boxes.erase(split);
        const auto middle = box.begin() + static_cast<std::ptrdiff_t>(box.size() / 2);
        // Only the split around the median matters, so a partial sort will do. A chosen box has at
        // least two entries, which leaves neither half empty: 5 entries become 2 and 3.
        std::nth_element(box.begin(), middle, box.end(),
                         [k](QRgb a, QRgb b) { return channel(a, k) < channel(b, k); });
        boxes.emplace_back(box.begin(), middle);
        boxes.emplace_back(middle, box.end());
    }
    QList<QRgb> palette;
    for (const Box& box : boxes)
        palette << average(box);
    return palette;
}

int nearest(const QList<QRgb>& palette, int r, int g, int b)
{
    // The start value lies above any possible distance, which is at most 9 * 255 * 255 = 585225.
    // Green weighs most and blue least: being off by 10 costs 400 in green but 200 in blue. Equal
    // distances keep the lower index.
    int best = 0, bestDistance = 1 << 30;
    for (int i = 0; i < palette.size(); ++i) {
        const int dr = qRed(palette[i]) - r, dg = qGreen(palette[i]) - g, db = qBlue(palette[i]) - b;
        const int distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

// Variable-width codes packed from the lowest bit up, as GIF wants them.
class BitPacker {
public:
    // At most 7 bits wait between calls, so a 12-bit code always fits the 32-bit store. Putting
    // 256 and then 5, both 9 wide, emits 0x00, keeps one bit, then emits 0x0B and keeps two.
    void put(int code, int width)
    {
        bits_ |= static_cast<quint32>(code) << count_;
        count_ += width;
        while (count_ >= 8) {
            bytes_.append(static_cast<char>(bits_ & 0xFF));
            bits_ >>= 8;
            count_ -= 8;
        }
    }
    QByteArray finish()
    {
        // The last partial byte is padded with zero bits. The count is not reset, so this is meant
        // to be called once, after the last code.
        if (count_ > 0)
            bytes_.append(static_cast<char>(bits_ & 0xFF));
        return bytes_;
    }

private:
    QByteArray bytes_;
    quint32 bits_ = 0;
    int count_ = 0;
};

QByteArray lzw(const QImage& indexed)
{
    // Codes 0 to 255 stand for the indices themselves, 256 clears the table, 257 ends the data,
    // and new strings are numbered from 258.
    constexpr int minimum = 8, clear = 1 << minimum, end = clear + 1;
    BitPacker out;
    std::vector<int> table(4096 * 256, -1); // [prefix code * 256 + next index] -> code
    int width = minimum + 1, next = end + 1;
    out.put(clear, width);
    int prefix = -1;
    for (int y = 0; y < indexed.height(); ++y) {
        const uchar* line = indexed.constScanLine(y);
        for (int x = 0; x < indexed.width(); ++x) {
            const int k = line[x];
            if (prefix < 0) {
                prefix = k;
                continue;
            }
            // The prefix grows as long as the string is known; otherwise its code goes out and the
            // string plus this pixel gets a new one. Four pixels of index 7 become 256, 7, 258, 7,
            // 257. Strings run on across row ends.
            const int known = table[static_cast<size_t>(prefix * 256 + k)];
            if (known >= 0) {
                prefix = known;
                continue;
            }
            out.put(prefix, width);
            if (next < 4096) {
                table[static_cast<size_t>(prefix * 256 + k)] = next++;
                // The width grows only once code 512 has been handed out, not 511, because a
                // decoder builds its table one entry behind.
                if (next > (1 << width) && width < 12)
                    ++width;
            } else {
                // The clear code must still go out at the old width; only afterwards do table,
                // width and numbering start afresh.
                out.put(clear, width);
                std::fill(table.begin(), table.end(), -1);
                width = minimum + 1;
                next = end + 1;
            }
            prefix = k;
        }
    }
    out.put(prefix, width);
    out.put(end, width);
    return out.finish();
}

// Low byte first, as GIF stores its words: 1268 becomes F4 04. Values must fit 16 bits.
void putWord(QByteArray& bytes, int value)
{
    bytes.append(static_cast<char>(value & 0xFF));
    bytes.append(static_cast<char>(value >> 8));
}

} // namespace

QImage toIndexed8(const QImage& picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    const QList<QRgb> palette = medianCut(rgb);
    QImage indexed(rgb.size(), QImage::Format_Indexed8);
    indexed.setColorTable(palette);
    const int w = rgb.width();
    // Errors of this row and the next, three channels, one pixel of margin.
    std::vector<std::array<double, 3>> here(static_cast<size_t>(w + 2)), below(here.size());
    for (int y = 0; y < rgb.height(); ++y) {
        // After the swap this row holds errors already used up, so it is emptied before it
        // collects new ones.
        std::fill(below.begin(), below.end(), std::array<double, 3>{0, 0, 0});
        uchar* out = indexed.scanLine(y);
        for (int x = 0; x < w; ++x) {
            const QRgb c = rgb.pixel(x, y);
            auto& e = here[static_cast<size_t>(x + 1)];
            // Carried error can push a channel outside 0 to 255. Measuring the new error from the
            // clamped value keeps it from piling up in areas the palette cannot reach.
            const int want[3] = {std::clamp(static_cast<int>(std::lround(qRed(c) + e[0])), 0, 255),
                                 std::clamp(static_cast<int>(std::lround(qGreen(c) + e[1])), 0, 255),
                                 std::clamp(static_cast<int>(std::lround(qBlue(c) + e[2])), 0, 255)};
            const int index = nearest(palette, want[0], want[1], want[2]);
            out[x] = static_cast<uchar>(index);
            const QRgb got = palette[index];
            const double err[3] = {double(want[0] - qRed(got)), double(want[1] - qGreen(got)),
                                   double(want[2] - qBlue(got))};
            for (int k = 0; k < 3; ++k) {
                // The four shares add up to the whole error: 16 is spread as 7 to the right and 3,
                // 5 and 1 below. Slot x + 1 belongs to pixel x, so the margins take what falls off
                // either side.
                here[static_cast<size_t>(x + 2)][static_cast<size_t>(k)] += err[k] * 7 / 16;
                below[static_cast<size_t>(x)][static_cast<size_t>(k)] += err[k] * 3 / 16;
                below[static_cast<size_t>(x + 1)][static_cast<size_t>(k)] += err[k] * 5 / 16;
                below[static_cast<size_t>(x + 2)][static_cast<size_t>(k)] += err[k] * 1 / 16;
            }
        }
        std::swap(here, below);
    }
    return indexed;
}

bool writeGif(const QImage& indexed, const QString& path)
{
    QByteArray gif("GIF87a");
    putWord(gif, indexed.width());
    putWord(gif, indexed.height());
    gif.append(static_cast<char>(0xF7)); // global table of 256 colours, 8 bits each
    gif.append('\0');
    gif.append('\0');
    for (int i = 0; i < 256; ++i) {
        // The header announces 256 entries, so a shorter palette is filled up with black.
        const QRgb c = i < indexed.colorCount() ? indexed.color(i) : 0;
        gif.append(static_cast<char>(qRed(c)));
        gif.append(static_cast<char>(qGreen(c)));
        gif.append(static_cast<char>(qBlue(c)));
    }
    gif.append(',');
    putWord(gif, 0);
    putWord(gif, 0);
    putWord(gif, indexed.width());
    putWord(gif, indexed.height());
    gif.append('\0');
    // Must equal the minimum in lzw, from which a decoder derives the clear code and the first
    // width.
    gif.append(static_cast<char>(8));
    const QByteArray data = lzw(indexed);
    // A block's length has to fit one byte: 600 bytes go out as 255, 255 and 90. The zero length
    // after the loop marks the end of the data.
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const qsizetype n = std::min<qsizetype>(255, data.size() - at);
        gif.append(static_cast<char>(n));
        gif.append(data.mid(at, n));
    }
    gif.append('\0');
    gif.append(';');
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(gif) == gif.size();
}

} // namespace brikkon
