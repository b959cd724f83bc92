#pragma once

#include "components/TModPlugPlayer.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <libopenmpt/libopenmpt.hpp>

#include <cstdint>
#include <memory>

namespace brikkon::testing {

// A four-channel MOD file playing a looped square-wave note on every row of
// one pattern, repeated `orders` times: 64 rows at speed 6, tempo 125, that
// is 7.68 s per order.
inline QByteArray TinyModule(int orders)
{
    constexpr int SampleBytes = 64;
    QByteArray mod(20, '\0');  // title
    for (int sample = 1; sample <= 31; ++sample) {
        QByteArray header(30, '\0');
        if (sample == 1) {
            header[22] = 0;
            header[23] = SampleBytes / 2;  // length in words, big-endian
            header[25] = 48;               // volume
            header[29] = SampleBytes / 2;  // loop the whole sample
        }
        mod += header;
    }
    mod += char(orders);
    mod += char(127);
    mod += QByteArray(128, '\0');  // every order plays pattern 0
    mod += "M.K.";
    constexpr int Period = 428;
    for (int row = 0; row < 64; ++row) {
        mod += char(0x00 | (Period >> 8));
        mod += char(Period & 0xFF);
        mod += char(0x10);  // sample 1, no effect
        mod += char(0);
        mod += QByteArray(12, '\0');  // three silent channels
    }
    for (int i = 0; i < SampleBytes; ++i)
        mod += char(i < SampleBytes / 2 ? 100 : -100);
    return mod;
}

inline bool WriteFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// Holds what the player hands over and reports whatever progress a test sets.
class FakeMusicOutput : public MusicOutput {
public:
    std::unique_ptr<openmpt::module> ExchangeModule(std::unique_ptr<openmpt::module> module) override
    {
        std::swap(module_, module);
        ++exchanges;
        return module;
    }
    MusicProgress Progress() const override { return progress; }

    bool Mixing() const { return module_ != nullptr; }

    MusicProgress progress;
    int exchanges = 0;

private:
    std::unique_ptr<openmpt::module> module_;
};

}  // namespace brikkon::testing
