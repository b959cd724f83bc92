#include "core/ComputerPlayer.h"

#include "core/PlacementSearch.h"
#include "core/TGlass.h"

#include <algorithm>
#include <array>

namespace brikkon {

namespace {

struct Style {
    PlacementWeights weights;
    std::uint32_t actionMs;
    std::uint32_t reactionMs;
    std::uint32_t mistakePercent;
    std::uint32_t mistakeWidth;  // a mistake takes one of this many best places
    // With the highest block in the top 1/patience of the well (0: never)
    // the player lets the figure fall instead of dropping it.
    int patience;
};

// The expert weights are a known good linear evaluation of a well (landing
// height, rows, row and column changes, holes, wells); the weaker players
// see less of it.
constexpr std::array<Style, StrengthCount> Styles{{
    {{-225, 342, 0, 0, -300, 0, 100, 0, 0, false}, 400, 900, 30, 6, 0},
    {{-225, 342, -322, 0, -790, 0, 150, 100, 40, false}, 180, 400, 12, 4, 4},
    {{-225, 342, -322, -935, -790, -339, 200, 300, 60, false}, 120, 250, 5, 3, 3},
    {{-225, 342, -322, -935, -790, -339, 200, 300, 60, true}, 80, 150, 0, 1, 3},
}};

const Style& StyleOf(Strength strength) { return Styles[static_cast<size_t>(strength)]; }

int HighestBlock(const TGlass& glass)
{
    for (int r = 1; r <= glass.RowCount(); ++r)
        for (int c = 1; c <= glass.ColCount(); ++c)
            if (glass.Cell(r, c) != 0)
                return r;
    return glass.RowCount() + 1;
}

// Refused moves plan again at most this often per figure; then it drops.
constexpr int MaxReplans = 3;

}  // namespace

ComputerPlayer::ComputerPlayer(Strength strength, std::uint64_t seed) : strength_(strength), random_(seed) {}

std::uint32_t ComputerPlayer::ActionMs() const { return StyleOf(strength_).actionMs; }
std::uint32_t ComputerPlayer::ReactionMs() const { return StyleOf(strength_).reactionMs; }

std::optional<std::uint32_t> ComputerPlayer::NextActionTime() const
{
    if (waiting_ || paceOff_)
        return std::nullopt;
    return nextAction_;
}

void ComputerPlayer::Plan(const TGlass& glass, bool mayErr)
{
    turnsLeft_ = 0;
    targetX_ = glass.FigureX();
    shotColumn_.reset();
    if (glass.CurrentSpecial()) {
        shotColumn_ = BestShotColumn(glass);
        return;
    }
    const Style& style = StyleOf(strength_);
    const std::vector<Placement> ranked = RankPlacements(glass, style.weights);
    if (ranked.empty())
        return;
    size_t pick = 0;
    if (mayErr && random_.Next(100) < style.mistakePercent)
        pick = random_.Next(static_cast<std::uint32_t>(std::min<size_t>(style.mistakeWidth, ranked.size())));
    turnsLeft_ = ranked[pick].turns;
    targetX_ = ranked[pick].x;
}

PieceAction ComputerPlayer::NextAction(const TGlass& glass) const
{
    if (glass.CurrentSpecial()) {
        // Shot, or nothing worth a shot: down to where it lands on its own.
        if (shot_ || !shotColumn_)
            return resting_ ? PieceAction::None : PieceAction::Down;
        const int column = ShotColumn(glass);
        if (column != *shotColumn_)
            return column < *shotColumn_ ? PieceAction::MoveRight : PieceAction::MoveLeft;
    } else if (turnsLeft_ > 0) {
        return PieceAction::Rotate;
    } else if (glass.FigureX() != targetX_) {
        return glass.FigureX() < targetX_ ? PieceAction::MoveRight : PieceAction::MoveLeft;
    }
    // A high stack makes a patient player let the figure fall on its own:
    // a drop only brings the next figure sooner.
    const int patience = StyleOf(strength_).patience;
    if (patience > 0 && !Traits(glass.Variant()).Colors && HighestBlock(glass) <= glass.RowCount() / patience)
        return PieceAction::None;
    // A drop right after the last one waits for the re-arm.
    return glass.DropReady() ? PieceAction::Drop : PieceAction::None;
}

void ComputerPlayer::Applied(const TGlass& glass, PieceAction action, bool moved, bool turned)
{
    if (action == PieceAction::Drop) {
        shot_ = true;
        return;
    }
    if (action == PieceAction::Down) {
        resting_ = !moved;
        return;
    }
    if (action == PieceAction::Rotate && turned)
        --turnsLeft_;
    else if ((action == PieceAction::Rotate || !moved) && glass.Figure()) {
        // Refused: the figure fell into the way. Plan again from here, or
        // drop where it stands after a few tries.
        if (++replans_ > MaxReplans) {
            turnsLeft_ = 0;
            targetX_ = glass.FigureX();
            shotColumn_ = ShotColumn(glass);
        } else {
            Plan(glass, false);
        }
    }
}

int ComputerPlayer::Play(TGlass& glass, std::uint32_t now)
{
    const Style& style = StyleOf(strength_);
    int acted = 0;
    // When the figure in play was first seen: now, or the time of the
    // action that brought it in.
    std::uint32_t seenAt = now;
    waiting_ = false;
    for (;;) {
        if (!glass.Playing() || !glass.PieceActive() || !glass.Figure()) {
            waiting_ = true;
            return acted;
        }
        if (!planned_ || glass.FiguresEntered() != figure_) {
            planned_ = true;
            figure_ = glass.FiguresEntered();
            shot_ = false;
            resting_ = false;
            replans_ = 0;
            Plan(glass, true);
            nextAction_ = seenAt + style.reactionMs;
        }
        if (!paceOff_ && nextAction_ > now)
            return acted;
        const PieceAction action = NextAction(glass);
        if (action == PieceAction::None) {
            waiting_ = true;
            return acted;
        }
        const Shape before = glass.Figure()->Mask();
        const int pictureBefore = glass.Figure()->PictureNumber();
        const bool moved = ApplyPieceAction(glass, action);
        ++acted;
        const bool turned = action == PieceAction::Rotate && glass.Figure() &&
                            (glass.Figure()->Mask() != before || glass.Figure()->PictureNumber() != pictureBefore);
        seenAt = paceOff_ ? now : nextAction_;
        nextAction_ += style.actionMs;
        Applied(glass, action, moved, turned);
    }
}

}  // namespace brikkon
