#pragma once

#include "core/GameEffects.h"
#include "core/GameSettings.h"
#include "core/GameSnapshot.h"
#include "core/GameTimer.h"
#include "core/Random.h"
#include "core/ReplayRecorder.h"
#include "core/TFigure.h"
#include "core/TNextWindow.h"
#include "core/TScoresWindow.h"
#include "core/WellGrid.h"

#include <memory>
#include <span>
#include <vector>

namespace brikkon {

// The playing field: the well, the figure in play, the next figure, the
// counters and the two timers that drive a game. Headless and deterministic
// for a given seed: everything that leaves it goes through GameEffects.
//
// The player's actions (MoveFigure*, RotateFigure, DropFigure) are meant to
// be called only while PieceActive(); outside a game they do nothing.
class TGlass {
public:
    // Precondition: WellLimits::Fits(rows, cols). `effects` and `timers`
    // must outlive the well; the timers are created here.
    TGlass(GameEffects& effects, GameTimerFactory& timers, const GameSettings& settings, brikkon::Variant variant, int cols,
           int rows, SeedSource seedSource = ClockSeed);

    // --- state ---
    bool Playing() const { return playing_; }
    bool PieceActive() const { return pieceActive_; }
    int RowCount() const { return grid_.RowCount(); }
    int ColCount() const { return grid_.ColCount(); }
    // 0 empty, 1 occupied (wall outside the well); see WellGrid for the range.
    uint8_t Cell(int row, int col) const { return grid_.Cell(row, col); }
    // Precondition: a cell of the well.
    const std::optional<TPoint>& Block(int row, int col) const { return grid_.Block(row, col); }
    const TFigure* Figure() const { return figure_.get(); }
    int FigureX() const { return figureX_; }
    int FigureY() const { return figureY_; }
    brikkon::Variant Variant() const { return variant_; }
    const Shape& NextShape() const { return nextShape_; }
    int NextImage() const { return nextImage_; }
    bool NextSpecial() const { return nextSpecial_; }
    bool CurrentSpecial() const { return currentSpecial_; }
    bool DropReady() const { return dropReady_; }
    bool RemovalSound() const { return removalSound_; }
    const TScoresWindow& Scores() const { return scores_; }
    TNextWindow& NextWindow() { return nextWindow_; }
    const TNextWindow& NextWindow() const { return nextWindow_; }
    const GameTimer& FallTimer() const { return *fallTimer_; }
    const GameTimer& DropTimer() const { return *dropTimer_; }
    const GameSettings& Settings() const { return settings_; }
    // Figures that entered the well since the game started or was restored.
    uint32_t FiguresEntered() const { return figuresEntered_; }
    // Garbage rows queued for the next landing.
    int GarbageWaiting() const { return static_cast<int>(garbageHoles_.size()); }

    // --- settings and set-up ---
    // Takes new settings; a changed ShowNextFigure shows or empties the
    // preview at once while a game runs. A new block set reaches the next
    // figure only through PrepareNextFigure.
    void SetSettings(const GameSettings& settings);
    void SetShowNextFigure(bool show);
    void SetVariant(brikkon::Variant variant);
    // Precondition: no game runs; WellLimits::Fits(rows, cols). Empties the
    // well.
    void SetDimensions(int rows, int cols);
    // Where the next game takes its seed from; returns the source before.
    SeedSource SetSeedSource(SeedSource seedSource);
    // Reports the start, every event and the end of each game from the next
    // one on; none stops recording. The recorder must outlive the well.
    void SetRecorder(ReplayRecorder* recorder) { recorder_ = recorder; }

    // --- game life ---
    // Draws the first figure with the mark CurrentSpecial has, which the
    // game before left.
    void NewGame();
    // Sets the mark the next NewGame draws its first figure with, as a
    // replay's recorded game began. Ignored while a game runs.
    void SetCurrentSpecial(bool special);
    // Asks the player (GameEffects::ConfirmStop); true when the game ended.
    bool RequestStop();
    // The player's end of a game (recorded as a stop).
    void EndGame();
    // Suspends (true) or resumes (false) the fall and the player's actions.
    // A resume outside a game keeps both suspended.
    void SetHalted(bool halted);
    void FallTick();
    void DropReadyTick();

    // --- the player's actions ---
    bool MoveFigureLeft();
    bool MoveFigureRight();
    bool MoveFigureDown();
    void RotateFigure();
    // The turn the other way, under the same rule as RotateFigure.
    void RotateFigureBack();
    void DropFigure();

    // --- versus play ---
    // Queues a garbage row with its hole in `holeColumn` (1..ColCount). The
    // queued rows rise together at the next landing, after the landing's own
    // removal and before the next figure enters; a new game empties the
    // queue. Ignored outside a game.
    void QueueGarbageRow(int holeColumn);

    // A cell of the well, both counted from 1.
    struct WellCell {
        int row;
        int col;
    };
    // Where a drop now would put the figure in play: the cells its blocks
    // would cover; for a filler the cell its shot would fill, for an eraser
    // the block its shot would take. Empty outside a game, without a figure
    // and when a shot would find no cell.
    std::vector<WellCell> LandingCells() const;

    // --- rules, public for the window and for tests ---
    bool FigureFits(int x, int y, const Shape& shape) const { return grid_.Fits(x, y, shape); }
    bool TopRowOccupied() const { return grid_.TopRowOccupied(); }
    // Draws a new next figure (destroying the old preview first) and shows
    // it when the preview is on; CurrentSpecial does not change. Outside
    // the well's own steps, as after a block-set change.
    void PrepareNextFigure();
    // Walls, an empty well and the garbage rows of difficulty d.
    void ResetWell(int difficulty);
    void ClearWell();

    // --- saved games ---
    // Precondition: a game runs.
    GameSnapshot TakeSnapshot() const;
    // Sets up and starts the game the snapshot describes, as loading a saved
    // game does. A figure without blocks counts as landed: the first fall
    // tick or drop brings in the next figure. Precondition: no game runs and the snapshot's values are in
    // range and consistent (the figure's blocks inside the well, picture
    // indexes below the block set's picture count). The settings take the
    // snapshot's ShowNextFigure and BlockSet. The counters are stored as
    // they are, without a level-up. The game resumes at once; a window
    // that wants it paused pauses it afterwards.
    void RestoreSnapshot(const GameSnapshot& snapshot);

private:
    using RemoveProc = void (TGlass::*)();

    bool TryMove(int dx, int dy);
    bool MoveAndRepaint(int dx, int dy);
    bool SpawnFigure();
    void LandFigure();
    void LandingSequence();
    // The landing sequence after the figure has gone: removal, top-row test,
    // the next figure or the end of the game.
    void FinishLanding();
    void RemoveHandler() { (this->*removeHandler_)(); }
    void RemoveFullRows();
    void RemoveColorRuns();
    void CollapseWell(std::span<const int> rows);
    void PlayRemovalSound();
    // Where the shots start; nothing for a figure without blocks.
    std::optional<WellCell> LowestFigureBlock() const;
    // The cell a filler's shot would fill and the block an eraser's would
    // take; nothing where the shot finds none.
    std::optional<WellCell> FillerTarget() const;
    std::optional<WellCell> EraserTarget() const;
    void TurnFigure(bool back);
    void ShootFiller();
    void ShootEraser();
    void LevelUp();
    void ChooseNextImage();
    void DrawNextFigure();
    void BuildFigure(int picture, int blockSet, const Shape& shape);
    void BeginGame(std::vector<uint8_t> savedGame = {});
    // The end of a game, whether it was lost or stopped.
    void FinishGame();
    void Record(ReplayEventKind kind, std::uint8_t arg = 0)
    {
        if (recorder_ && playing_)
            recorder_->Record(kind, arg);
    }
    int NoPreviewBonus() const { return settings_.ShowNextFigure ? 0 : 1; }

    GameEffects& effects_;
    GameSettings settings_;
    SeedSource seedSource_;
    Random random_;
    WellGrid grid_;
    TScoresWindow scores_;
    TNextWindow nextWindow_;
    std::unique_ptr<GameTimer> fallTimer_;
    std::unique_ptr<GameTimer> dropTimer_;
    std::unique_ptr<TFigure> figure_;
    int figureX_ = 0;
    int figureY_ = 0;
    brikkon::Variant variant_ = brikkon::Variant::Tetris;
    Shape nextShape_{};
    int nextImage_ = 0;
    // The set the next figure's picture was drawn from: a change of set
    // after the draw leaves the next figure as it was.
    int nextBlockSet_ = 0;
    bool nextSpecial_ = false;
    bool currentSpecial_ = false;
    RemoveProc removeHandler_ = &TGlass::RemoveFullRows;
    bool dropReady_ = true;
    bool removalSound_ = true;
    bool playing_ = false;
    bool pieceActive_ = false;
    uint32_t figuresEntered_ = 0;
    uint64_t seed_ = 0;
    ReplayRecorder* recorder_ = nullptr;
    std::vector<int> garbageHoles_;
};

}  // namespace brikkon
