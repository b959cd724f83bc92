#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace brikkon::testing {

// A mono 16-bit WAV file holding a sine of `hz` for `seconds`.
inline QByteArray SineWav(int rate, double hz, double seconds)
{
    const auto frames = static_cast<std::uint32_t>(rate * seconds);
    QByteArray wav;
    auto put32 = [&wav](std::uint32_t v) { for (int i = 0; i < 4; ++i) wav += char((v >> (8 * i)) & 0xFF); };
    auto put16 = [&wav](std::uint16_t v) { wav += char(v & 0xFF); wav += char(v >> 8); };
    wav += "RIFF";
    put32(36 + 2 * frames);
    wav += "WAVEfmt ";
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(static_cast<std::uint32_t>(rate));
    put32(static_cast<std::uint32_t>(rate) * 2);
    put16(2);
    put16(16);
    wav += "data";
    put32(2 * frames);
    for (std::uint32_t i = 0; i < frames; ++i)
        put16(static_cast<std::uint16_t>(static_cast<std::int16_t>(16000 * std::sin(2 * M_PI * hz * i / rate))));
    return wav;
}

// A stretch of sound in a recording, in frames.
struct SoundRun {
    std::size_t begin;
    std::size_t end;
    std::size_t Length() const { return end - begin; }
};

// The stretches of the left channel louder than silence, joined across gaps
// shorter than `gapFrames`.
inline std::vector<SoundRun> SoundRuns(const std::vector<float>& stereo, std::size_t gapFrames)
{
    std::vector<SoundRun> runs;
    for (std::size_t frame = 0; frame < stereo.size() / 2; ++frame) {
        if (std::fabs(stereo[2 * frame]) < 1e-4f)
            continue;
        if (!runs.empty() && frame - runs.back().end < gapFrames)
            runs.back().end = frame + 1;
        else
            runs.push_back({frame, frame + 1});
    }
    return runs;
}

// The frequency of the left channel over [begin, end), from its sign changes.
inline double Frequency(const std::vector<float>& stereo, std::size_t begin, std::size_t end, int rate)
{
    int changes = 0;
    for (std::size_t frame = begin + 1; frame < end; ++frame)
        changes += (stereo[2 * frame] >= 0) != (stereo[2 * frame - 2] >= 0);
    return changes / 2.0 * rate / static_cast<double>(end - begin);
}

inline std::vector<float> ReadFloats(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    std::vector<float> samples(static_cast<std::size_t>(bytes.size()) / sizeof(float));
    std::memcpy(samples.data(), bytes.constData(), samples.size() * sizeof(float));
    return samples;
}

}  // namespace brikkon::testing
