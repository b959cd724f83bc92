#include "support/SourceTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <libopenmpt/libopenmpt.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

namespace brikkon {
namespace {

// The tree this test was built from, unless the environment names another.
QDir MusicFolder()
{
    return QDir(SourceTree() + QStringLiteral("/Music"));
}

// The music shipped with the game: several tracks in more than one format,
// each loading cleanly, one to three minutes long, and sounding throughout.
TEST(ShippedMusic, TracksLoadCleanlyAndPlayOneToThreeMinutesWithoutLongSilences)
{
    const QFileInfoList files = MusicFolder().entryInfoList({"*.s3m", "*.it", "*.mod", "*.xm"}, QDir::Files);
    ASSERT_GE(files.size(), 3) << MusicFolder().path().toStdString();
    QSet<QString> formats;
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
        EXPECT_GE(seconds, 60.0);
        EXPECT_LE(seconds, 180.0);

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
    EXPECT_GE(formats.size(), 2);
}

}  // namespace
}  // namespace brikkon
