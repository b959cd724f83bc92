#pragma once

#include "core/GameEffects.h"
#include "core/ManualTimer.h"
#include "core/TGlass.h"

#include <memory>
#include <string>
#include <vector>

namespace brikkon::test {

// Records every effect as a short text ("sound:Removal", "halt:1", ...).
class RecordingEffects : public GameEffects {
public:
    bool confirmAnswer = false;
    bool enteredBestScores = false;
    std::vector<std::string> log;

    void PlaySound(SoundEvent e) override;
    bool ConfirmStop() override;
    bool EnterBestScore(uint32_t score, Variant variant) override;
    void CaptureInput() override { log.push_back("capture"); }
    void ReleaseInput() override { log.push_back("release"); }
    void GameRunningChanged(bool running) override { log.push_back(running ? "menus:running" : "menus:stopped"); }
    void ClearPause() override { log.push_back("clearpause"); }
    void HaltChanged(bool halted) override { log.push_back(halted ? "halt" : "resume"); }
    void ShowLevelBanner(int level) override { log.push_back("banner:" + std::to_string(level)); }
    void PlayNextTrack() override { log.push_back("track"); }
    void ShowSpecialIndicator(bool shown) override { log.push_back(shown ? "smile:on" : "smile:off"); }
    void CounterCaptionChanged(CounterKind k) override { log.push_back(k == CounterKind::Blocks ? "caption:Blocks" : "caption:Lines"); }
    void ShowValues() override { log.push_back("values:shown"); }
    void ShowGameOver() override { log.push_back("gameover"); }
    // "removal:<count>:<cascade step>:<1 when special>", and "rows:<count>"
    // for full rows.
    void RemovalMade(const RemovalReport& r) override
    {
        log.push_back("removal:" + std::to_string(r.count) + ":" + std::to_string(r.cascadeStep) + ":" +
                      std::to_string(r.special ? 1 : 0));
        if (r.fullRows)
            log.push_back("rows:" + std::to_string(r.count));
    }
    // RefreshValues, PreviewChanged and WellChanged come too often to be
    // worth recording; tests read the state instead.

    // The recorded entries that start with one of the prefixes, in order.
    std::vector<std::string> Only(const std::vector<std::string>& prefixes) const;
    std::vector<std::string> Sounds() const { return Only({"sound:"}); }
};

// A well written as rows of '.' (empty) and digits (picture index), top row
// first; the figure as a shape string, its picture number and position.
struct Board {
    std::vector<std::string> rows;
    std::string figure = "..../..../..../....";
    std::string next = "..../.XX./.XX./....";
    int picture = 0;
    int x = 1;
    int y = 1;
    Variant variant = Variant::Tetris;
    bool special = false;
    int level = 1;
    int32_t toGo = 30;
    uint32_t score = 0;
};

class GlassTest {
public:
    explicit GlassTest(Variant variant = Variant::Tetris, int cols = 10, int rows = 24, GameSettings settings = {},
                       uint64_t seed = 1);

    TGlass& Glass() { return *glass_; }
    // Sets up a running game showing the board (through a snapshot).
    void Restore(const Board& board);
    // The well in the notation of Board::rows.
    std::vector<std::string> Well() const;
    bool Tick() { return timers_.Timer(TimerPurpose::Fall).Fire(); }
    void RearmDrop() { timers_.Timer(TimerPurpose::DropRearm).Fire(); }

    RecordingEffects effects;

private:
    ManualTimerFactory timers_;
    std::unique_ptr<TGlass> glass_;
};

Shape ShapeFromText(const std::string& text);

}  // namespace brikkon::test
