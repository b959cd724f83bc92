/*
 * Loads five sound files from the source tree's Sounds folder at the mixer's sample rate and
 * checks that each is small and lasts between a tenth of a second and three seconds.
 */
#include "support/SourceTree.h"
#include "shell/audio/AudioMixer.h"
#include "shell/audio/SoundClip.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace brikkon {
namespace {

// The sound files offered beside the game for the Sounds dialog.
TEST(ShippedSounds, EveryEffectLoadsAndIsShort)
{
    const QDir folder(SourceTree() + QStringLiteral("/Sounds"));
    for (const char* name : {"drop.wav", "removal.wav", "nextlevel.wav", "gameover.wav", "bestscore.wav"}) {
        SCOPED_TRACE(name);
        const QString path = folder.filePath(QLatin1String(name));
        ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
        EXPECT_LT(QFileInfo(path).size(), 300 * 1024);
        const auto clip = SoundClip::Load(path, AudioMixer::SampleRate);
        // Stops here when loading fails, because the checks below dereference the clip.
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->Frames(), static_cast<std::size_t>(AudioMixer::SampleRate / 10));
        EXPECT_LT(clip->Frames(), static_cast<std::size_t>(AudioMixer::SampleRate * 3));
    }
}

}  // namespace
}  // namespace brikkon
