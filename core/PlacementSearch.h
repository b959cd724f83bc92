#pragma once

#include "core/PlanBoard.h"

#include <array>
#include <optional>
#include <vector>

namespace brikkon {

class TGlass;

// What the computer player weighs in a well after a placement, in
// hundredths; a zero weight is a feature it does not look at.
struct PlacementWeights {
    int landingHeight = 0;  // per half row above the floor
    int rows = 0;           // per full row removed
    int rowTransitions = 0;
    int columnTransitions = 0;
    int holes = 0;
    int wells = 0;
    int colourBlocks = 0;    // per Color Tetris block removed
    int cascadeSteps = 0;    // per cascade step after the first
    int colourMatches = 0;   // per equal neighbour of a placed block
    // The next figure, placed after the best few of the figure in play.
    bool lookAhead = false;
};

// A place for the figure in play: turned `turns` times where it stands,
// moved sideways to column x, then dropped.
struct Placement {
    int turns = 0;
    int x = 0;
    int value = 0;
};

// Every place the figure in play reaches by turning where it stands, then
// moving sideways, then falling straight down, best first (ties: fewer
// turns, then the lower x). Empty when the well has no figure or it is
// special. Looks at the next figure only with lookAhead and the preview on.
std::vector<Placement> RankPlacements(const TGlass& glass, const PlacementWeights& weights);

// The well column where a shot of the special figure in play does the most
// good (a filler completing a row or filling a covered hole, an eraser
// opening a covered hole), among the columns it reaches sideways; empty
// when no shot helps.
std::optional<int> BestShotColumn(const TGlass& glass);

// The column a special figure shoots in, where it stands now.
int ShotColumn(const TGlass& glass);

}  // namespace brikkon
