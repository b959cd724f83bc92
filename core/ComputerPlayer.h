#pragma once

#include "core/PieceAction.h"
#include "core/Random.h"
#include "core/VersusPlayer.h"

#include <cstdint>
#include <optional>

namespace brikkon {

enum class Strength { Easy, Normal, Hard, Expert };
inline constexpr int StrengthCount = 4;

// The strength as brikkon-sim --versus names it and the versus figures print it.
constexpr const char* StrengthName(Strength strength)
{
    constexpr const char* names[StrengthCount] = {"easy", "normal", "hard", "expert"};
    return names[static_cast<int>(strength)];
}

// A computer opponent. It plays any variant through ApplyPieceAction alone,
// one action at a time as a player would press keys: it turns the figure
// where it stands, moves it sideways and drops it; a special figure moves
// over the column where its shot helps most and shoots once. Strengths
// differ in what they look at (Easy: landing height, rows and holes; Normal
// adds the changes along rows; Hard the changes down columns and wells;
// Expert the next figure too), in their pace and in how often they take a
// worse place. Deterministic for its seed and the times it is told.
class ComputerPlayer : public VersusPlayer {
public:
    ComputerPlayer(Strength strength, std::uint64_t seed);

    // Without pace the player acts at once and as often as the well lets
    // it, whatever the time: for benchmarks of its play.
    void SetPaceOff(bool off) { paceOff_ = off; }

    int Play(TGlass& glass, std::uint32_t now) override;
    std::optional<std::uint32_t> NextActionTime() const override;

    // Its pace: milliseconds between two actions, and before the first
    // action on a new figure.
    std::uint32_t ActionMs() const;
    std::uint32_t ReactionMs() const;

private:
    // Chooses where the figure in play goes; a mistake takes one of the
    // next best places instead of the best.
    void Plan(const TGlass& glass, bool mayErr);
    PieceAction NextAction(const TGlass& glass) const;
    // Follows up an applied action: a refused one plans again from where
    // the figure stands.
    void Applied(const TGlass& glass, PieceAction action, bool moved, bool turned);

    Strength strength_;
    Random random_;
    bool paceOff_ = false;
    bool planned_ = false;
    bool waiting_ = false;
    std::uint32_t figure_ = 0;  // FiguresEntered of the figure planned for
    std::uint32_t nextAction_ = 0;
    int turnsLeft_ = 0;
    int targetX_ = 0;
    std::optional<int> shotColumn_;  // a special figure's target
    bool shot_ = false;
    bool resting_ = false;  // a special figure that cannot move down any more
    int replans_ = 0;
};

}  // namespace brikkon
