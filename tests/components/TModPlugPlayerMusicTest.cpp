#include "support/SourceTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <libopenmpt/libopenmpt.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <sstream>
#include <vector>

namespace brikkon {
namespace {

// The tree this test was built from, unless the environment names another.
QDir MusicFolder()
{
    return QDir(SourceTree() + QStringLiteral("/Music"));
}

// Rows of the played patterns that carry an effect command (vibrato, slides,
// volume swells, panning...), not counting a plain volume.
int EffectCommands(const openmpt::module& module)
{
    int commands = 0;
    for (std::int32_t order = 0; order < module.get_num_orders(); ++order) {
        const std::int32_t pattern = module.get_order_pattern(order);
        if (pattern >= module.get_num_patterns())
            continue;
        for (std::int32_t row = 0; row < module.get_pattern_num_rows(pattern); ++row)
            for (std::int32_t channel = 0; channel < module.get_num_channels(); ++channel)
                commands += module.get_pattern_row_channel_command(pattern, row, channel,
                                                                   openmpt::module::command_effect) != 0;
    }
    return commands;
}

// The music shipped with the game: an evening's worth of tracks in three
// formats, each loading cleanly, two and a half to four minutes long,
// sounding throughout and played with expression rather than bare notes.
TEST(ShippedMusic, TracksLoadCleanlyAndPlayTwentyMinutesWithoutLongSilences)
{
    const QFileInfoList files = MusicFolder().entryInfoList({"*.s3m", "*.it", "*.mod", "*.xm"}, QDir::Files);
    ASSERT_GE(files.size(), 6) << MusicFolder().path().toStdString();
    QSet<QString> formats;
    double total = 0.0;
    for (const QFileInfo& info : files) {
        SCOPED_TRACE(info.fileName().toStdString());
        formats.insert(info.suffix().toLower());
        EXPECT_LT(info.size(), 400 * 1024);
        QFile file(info.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray data = file.readAll();
        std::ostringstream log;
        openmpt::module module(data.constData(), static_cast<std::size_t>(data.size()), log);
        EXPECT_EQ(log.str(), "");
        EXPECT_EQ(module.get_metadata("warnings"), "");
        const double seconds = module.get_duration_seconds();
        EXPECT_GE(seconds, 150.0);
        EXPECT_LE(seconds, 240.0);
        total += seconds;
        EXPECT_GE(EffectCommands(module) / seconds * 60.0, 100.0) << "effect commands per minute";

        constexpr int Rate = 8000;
        std::vector<float> buffer(2 * Rate);
        int quietSeconds = 0;
        int longestQuiet = 0;
        double rendered = 0.0;
        while (const std::size_t frames = module.read_interleaved_stereo(Rate, Rate, buffer.data())) {
            double energy = 0.0;
            for (std::size_t i = 0; i < 2 * frames; ++i)
                energy += buffer[i] * buffer[i];
            const bool quiet = std::sqrt(energy / (2.0 * frames)) < 0.01;
            quietSeconds = quiet ? quietSeconds + 1 : 0;
            if (rendered < seconds - 4.0)  // the ending may fade out
                longestQuiet = std::max(longestQuiet, quietSeconds);
            rendered += static_cast<double>(frames) / Rate;
        }
        EXPECT_NEAR(rendered, seconds, 1.0) << "plays once and stops at its end";
        EXPECT_LE(longestQuiet, 1);
    }
    EXPECT_GE(formats.size(), 3);
    EXPECT_GE(total, 20 * 60.0);
}

}  // namespace
}  // namespace brikkon
