/*
 * Drives a SoundEventPlayer with a sink that writes down each request as text, so the tests can
 * compare what would sound without playing anything. The options object is shared: the fixture
 * gives the sounds distinct file names, a test flips its flags or clears a name, and the next Play
 * goes by the change. Each check clears the sink first and then looks at the first request.
 */
#include "shell/audio/SoundEventPlayer.h"

#include "app/TOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brikkon {
namespace {

class RecordingSink : public SoundSink {
public:
    void PlaySoundFile(const QString& path) override { played.push_back("file " + path.toStdString()); }
    void PlayTonePair(TonePair pair) override
    {
        const TonePairTones tones = TonesOf(pair);
        played.push_back("tones " + std::to_string(tones.firstHz) + " " + std::to_string(tones.secondHz));
    }
    std::vector<std::string> played;
};

class SoundEvents : public ::testing::Test {
protected:
    SoundEvents()
    {
        options.SndThrow = "throw.wav";
        options.sndBoom = "boom.wav";
        options.sndNextLevel = "level.wav";
        options.SndEndGame = "end.wav";
        options.SndClap = "clap.wav";
        options.SndRotate = "rotate.wav";
    }
    std::string Sound(SoundEvent event)
    {
        sink.played.clear();
        player.Play(event);
        return sink.played.empty() ? "" : sink.played.at(0);
    }
    std::string BestScoreSound()
    {
        sink.played.clear();
        player.PlayBestScore();
        return sink.played.empty() ? "" : sink.played.at(0);
    }

    TOptions options;
    RecordingSink sink;
    // Built from the two members above, so it must stay declared after them.
    SoundEventPlayer player{options, sink};
};

TEST_F(SoundEvents, FilesPlayUnlessPCSpeakerOrNoSoundIsOn)
{
    struct Case {
        SoundEvent event;
        std::string file, tones;
    };
    // An empty tones entry means silence: Turn with PCSpeaker on must not fall back to rotate.wav.
    const std::vector<Case> table = {
        {SoundEvent::Drop, "file throw.wav", "tones 900 600"},
        {SoundEvent::Shot, "file throw.wav", "tones 400 1000"},
        {SoundEvent::Turn, "file rotate.wav", ""},
        {SoundEvent::Removal, "file boom.wav", "tones 1000 400"},
        {SoundEvent::LevelUp, "file level.wav", "tones 400 1000"},
        {SoundEvent::GameOver, "file end.wav", "tones 600 900"},
    };
    for (const Case& c : table) {
        options.NoSound = false;
        options.PCSpeaker = false;
        EXPECT_EQ(Sound(c.event), c.file);
        options.PCSpeaker = true;
        EXPECT_EQ(Sound(c.event), c.tones);
        // NoSound wins over PCSpeaker, so it is tried with that flag both on and off.
        options.NoSound = true;
        EXPECT_EQ(Sound(c.event), "");
        options.PCSpeaker = false;
        EXPECT_EQ(Sound(c.event), "");
    }
}

TEST_F(SoundEvents, BestScoreSoundsOnlyAsAFile)
{
    EXPECT_EQ(BestScoreSound(), "file clap.wav");
    options.PCSpeaker = true;
    EXPECT_EQ(BestScoreSound(), "");
    options.PCSpeaker = false;
    options.NoSound = true;
    EXPECT_EQ(BestScoreSound(), "");
}

TEST_F(SoundEvents, AnEmptySettingStillGoesToTheSinkWhichMakesItSilence)
{
    options.SndThrow.clear();
    // The bare prefix shows that the request was passed on; a dropped one would give an empty
    // string.
    EXPECT_EQ(Sound(SoundEvent::Drop), "file ");
}

}  // namespace
}  // namespace brikkon
