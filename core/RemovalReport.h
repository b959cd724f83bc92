#pragma once

namespace brikkon {

// One removal as the well makes it: a set of full rows taken at once, or
// one step of a Color Tetris cascade.
struct RemovalReport {
    // Rows removed at once; in Color Tetris the blocks the step marked.
    int count = 0;
    // 1 for the removal a landing or a shot makes, 2 and on for the steps
    // of a Color Tetris cascade that follow it.
    int cascadeStep = 1;
    // A special figure (filler or eraser) made it.
    bool special = false;
    // Full rows, not a colour run's blocks.
    bool fullRows = false;
};

}  // namespace brikkon
