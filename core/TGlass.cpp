#include "core/TGlass.h"

#include "core/ColorRuns.h"
#include "core/GarbageRows.h"
#include "core/LevelRules.h"
#include "core/Shapes.h"
#include "core/VersusGarbage.h"

#include <algorithm>

namespace brikkon {

TGlass::TGlass(GameEffects& effects, GameTimerFactory& timers, const GameSettings& settings, brikkon::Variant variant, int cols,
               int rows, SeedSource seedSource)
    : effects_(effects), settings_(settings), seedSource_(std::move(seedSource)), grid_(rows, cols), scores_(effects),
      fallTimer_(timers.CreateTimer(TimerPurpose::Fall)),
      dropTimer_(timers.CreateTimer(TimerPurpose::DropRearm))
{
    scores_.SetLevelUpHandler([this] { LevelUp(); });
    fallTimer_->SetTick([this] { FallTick(); });
    dropTimer_->SetInterval(10);
    dropTimer_->SetTick([this] { DropReadyTick(); });
    SetVariant(variant);
}

// --- settings and set-up ---

void TGlass::SetSettings(const GameSettings& settings)
{
    const bool previewChanged = settings.ShowNextFigure != settings_.ShowNextFigure;
    if (PackRuleSettings(settings) != PackRuleSettings(settings_))
        Record(ReplayEventKind::Settings, PackRuleSettings(settings));
    settings_ = settings;
    if (previewChanged)
        SetShowNextFigure(settings.ShowNextFigure);
}

void TGlass::SetShowNextFigure(bool show)
{
    if (show != settings_.ShowNextFigure) {
        GameSettings changed = settings_;
        changed.ShowNextFigure = show;
        Record(ReplayEventKind::Settings, PackRuleSettings(changed));
    }
    settings_.ShowNextFigure = show;
    if (!playing_)
        return;
    nextWindow_.Clear();
    if (show)
        nextWindow_.ShowNext(variant_, nextImage_, nextBlockSet_, nextShape_);
    effects_.PreviewChanged();
}

void TGlass::SetVariant(brikkon::Variant variant)
{
    variant_ = variant;
    const VariantTraits& traits = Traits(variant);
    effects_.CounterCaptionChanged(traits.Counter);
    removeHandler_ = traits.Colors ? &TGlass::RemoveColorRuns : &TGlass::RemoveFullRows;
}

void TGlass::SetDimensions(int rows, int cols)
{
    grid_.SetDimensions(rows, cols);
    effects_.WellChanged();
}

SeedSource TGlass::SetSeedSource(SeedSource seedSource)
{
    std::swap(seedSource, seedSource_);
    return seedSource;
}

// --- the player's actions ---

bool TGlass::TryMove(int dx, int dy)
{
    if (!figure_ || !grid_.Fits(figureX_ + dx, figureY_ + dy, figure_->Mask()))
        return false;
    figureX_ += dx;
    figureY_ += dy;
    if (dx < 0)
        figure_->ShiftLeft();
    else if (dx > 0)
        figure_->ShiftRight();
    else
        figure_->ShiftDown();
    return true;
}

bool TGlass::MoveAndRepaint(int dx, int dy)
{
    const bool moved = TryMove(dx, dy);
    if (moved) {
        Record(dx < 0 ? ReplayEventKind::MoveLeft : dx > 0 ? ReplayEventKind::MoveRight : ReplayEventKind::MoveDown);
        effects_.WellChanged();
    }
    return moved;
}

bool TGlass::MoveFigureLeft() { return MoveAndRepaint(-1, 0); }
bool TGlass::MoveFigureRight() { return MoveAndRepaint(1, 0); }
bool TGlass::MoveFigureDown() { return MoveAndRepaint(0, 1); }

void TGlass::RotateFigure() { TurnFigure(false); }
void TGlass::RotateFigureBack() { TurnFigure(true); }

void TGlass::TurnFigure(bool back)
{
    if (!figure_ || currentSpecial_)
        return;
    // No other position is tried: a turn that does not fit where the figure
    // stands is refused.
    const Shape& mask = figure_->Mask();
    if (!Traits(variant_).Colors &&
        !grid_.Fits(figureX_, figureY_, back ? RotatedClockwise(mask) : RotatedCounterClockwise(mask)))
        return;
    Record(back ? ReplayEventKind::RotateBack : ReplayEventKind::Rotate);
    if (back)
        figure_->RotateBackProc();
    else
        figure_->RotateProc();
    effects_.PlaySound(SoundEvent::Turn);
    effects_.WellChanged();
}

void TGlass::DropFigure()
{
    if (!dropReady_ || !playing_)
        return;
    Record(ReplayEventKind::Drop);
    dropReady_ = false;
    if (!figure_) {
        // A loaded figure without blocks has already landed.
        SetHalted(true);
        FinishLanding();
    } else if (currentSpecial_ && figure_->CellCount() == 1) {
        ShootFiller();
    } else if (currentSpecial_ && figure_->CellCount() == 2) {
        ShootEraser();
    } else {
        // Bounded by the well's height, so that no loaded state can make the
        // drop run on.
        for (int fallen = 0; fallen < RowCount() && TryMove(0, 1); ++fallen) {
        }
        effects_.PlaySound(SoundEvent::Drop);
        LandingSequence();
    }
    dropTimer_->SetEnabled(true);
}

void TGlass::ShootFiller()
{
    if (const std::optional<WellCell> target = FillerTarget()) {
        grid_.PutNewBlock(target->row, target->col, static_cast<int>(random_.Next(settings_.Pictures())),
                          settings_.BlockSet);
        effects_.PlaySound(SoundEvent::Shot);
    }
    RemoveHandler();
    effects_.WellChanged();
}

void TGlass::ShootEraser()
{
    if (const std::optional<WellCell> target = EraserTarget()) {
        grid_.RemoveBlock(target->row, target->col);
        scores_.SetScore(scores_.GameScore() + settings_.PointUnit / 2 + scores_.GameLevel() - 1);
        effects_.PlaySound(SoundEvent::Shot);
        effects_.WellChanged();
    }
}

// --- figures entering and landing ---

void TGlass::BuildFigure(int picture, int blockSet, const Shape& shape)
{
    figure_ = std::make_unique<TFigure>(variant_, picture, blockSet, shape, figureX_, figureY_);
}

bool TGlass::SpawnFigure()
{
    figureX_ = (ColCount() - 4) / 2 + 1;
    figureY_ = 1;
    if (!grid_.Fits(figureX_, figureY_, nextShape_))
        return false;
    BuildFigure(nextImage_, nextBlockSet_, nextShape_);
    currentSpecial_ = nextSpecial_;
    ++figuresEntered_;
    DrawNextFigure();
    effects_.ShowSpecialIndicator(currentSpecial_);
    effects_.WellChanged();
    return true;
}

void TGlass::ChooseNextImage()
{
    nextImage_ = brikkon::ChooseNextImage(variant_, settings_.Pictures(), settings_.Difficulty, random_);
    nextBlockSet_ = settings_.BlockSet;
}

void TGlass::PrepareNextFigure()
{
    Record(ReplayEventKind::NextFigure);
    DrawNextFigure();
}

void TGlass::DrawNextFigure()
{
    nextWindow_.Clear();
    ChooseNextImage();
    const ShapeDraw draw = ChooseShape(variant_, currentSpecial_, random_);
    nextShape_ = draw.shape;
    nextSpecial_ = draw.special;
    if (settings_.ShowNextFigure)
        nextWindow_.ShowNext(variant_, nextImage_, nextBlockSet_, nextShape_);
    effects_.PreviewChanged();
}

void TGlass::LandFigure()
{
    SetHalted(true);
    // A special figure leaves nothing behind.
    if (!currentSpecial_) {
        for (int r = 1; r <= 4; ++r)
            for (int c = 1; c <= 4; ++c)
                if (std::optional<TPoint> block = figure_->TakeSlot(r, c))
                    grid_.PutBlock(figureY_ + r - 1, figureX_ + c - 1, *block);
    }
    figure_.reset();
    nextWindow_.Clear();
    effects_.PreviewChanged();
}

void TGlass::LandingSequence()
{
    LandFigure();
    FinishLanding();
}

void TGlass::FinishLanding()
{
    RemoveHandler();
    // The removal runs first, so a full top row that is removed does not
    // end the game; a single block left in row 1 does. Garbage rises after
    // it, so it never completes a row of this landing; garbage that pushes
    // a block over the top ends the game like a figure that cannot enter.
    const bool raised = RaiseGarbageRows(grid_, garbageHoles_, variant_, settings_);
    garbageHoles_.clear();
    if (!raised || grid_.TopRowOccupied()) {
        FinishGame();
    } else if (SpawnFigure()) {
        SetHalted(false);
    } else {
        FinishGame();
    }
}

// --- removal ---

void TGlass::PlayRemovalSound()
{
    // A level-up during this removal already played the level sound.
    if (removalSound_)
        effects_.PlaySound(SoundEvent::Removal);
    else
        removalSound_ = true;
}

void TGlass::RemoveFullRows()
{
    const int rows = RowCount();
    const int cols = ColCount();
    std::array<int, WellLimits::MaxRows> full{};
    int count = 0;
    for (int r = 1; r <= rows; ++r) {
        if (!grid_.RowFull(r))
            continue;
        // Rows a filler completes score but bring the next level no closer.
        if (!currentSpecial_)
            scores_.CountDown(1);
        const int weight = scores_.GameLevel() - 1 + NoPreviewBonus() + rows - r;
        scores_.SetScore(scores_.GameScore() + weight * (settings_.PointUnit / 2) +
                         settings_.PointUnit * cols);
        full[static_cast<size_t>(count++)] = r;
    }
    if (count == 0)
        return;
    scores_.SetScore(scores_.GameScore() + settings_.PointUnit * cols * (count - 1));
    CollapseWell(std::span<const int>(full.data(), static_cast<size_t>(count)));
    effects_.RemovalMade({count, 1, currentSpecial_, true});
}

void TGlass::CollapseWell(std::span<const int> rows)
{
    PlayRemovalSound();
    for (int row : rows)
        for (int c = 1; c <= ColCount(); ++c)
            grid_.SetCell(row, c, WellGrid::Marked);
    grid_.CollapseMarkedRows();
}

void TGlass::RemoveColorRuns()
{
    // Every step of the cascade counts, scores and sounds again.
    for (int step = 1;; ++step) {
        const int marks = MarkColorRuns(grid_);
        if (marks == 0)
            return;
        scores_.CountDown(marks);
        scores_.SetScore(scores_.GameScore() +
                         (scores_.GameLevel() - 1 + NoPreviewBonus()) * (settings_.PointUnit / 2) +
                         settings_.PointUnit * marks);
        PlayRemovalSound();
        grid_.CollapseMarkedCells();
        effects_.RemovalMade({marks, step, currentSpecial_, false});
    }
}

// --- versus play ---

void TGlass::QueueGarbageRow(int holeColumn)
{
    if (playing_)
        garbageHoles_.push_back(holeColumn);
}

// --- game life ---

void TGlass::BeginGame(std::vector<uint8_t> savedGame)
{
    seed_ = seedSource_();
    random_.Seed(seed_);
    garbageHoles_.clear();
    // A drop made just before the last game ended must not hold the first
    // drop of this one back.
    dropReady_ = true;
    dropTimer_->SetEnabled(false);
    if (recorder_) {
        // The mark the first figure is drawn with, where it makes a difference.
        const bool mark = savedGame.empty() && currentSpecial_ && HasSpecialFigures(variant_);
        recorder_->Begin({variant_, RowCount(), ColCount(), settings_, seed_, std::move(savedGame), mark});
    }
    playing_ = true;
    effects_.CaptureInput();
    effects_.GameRunningChanged(true);
}

void TGlass::NewGame()
{
    BeginGame();
    scores_.SetLevel(settings_.StartLevel);
    scores_.SetToGo(LevelTarget(variant_, settings_.StartLevel, settings_.LineUnit));
    scores_.SetScore(0);
    scores_.ShowValues();
    ChooseNextImage();
    ResetWell(settings_.Difficulty);
    fallTimer_->SetInterval(FallIntervalForLevel(settings_.StartLevel));
    const ShapeDraw draw = ChooseShape(variant_, currentSpecial_, random_);
    nextShape_ = draw.shape;
    nextSpecial_ = draw.special;
    figuresEntered_ = 0;
    if (!SpawnFigure()) {
        FinishGame();
        return;
    }
    SetHalted(false);
}

void TGlass::SetCurrentSpecial(bool special)
{
    if (!playing_)
        currentSpecial_ = special;
}

bool TGlass::RequestStop()
{
    if (!playing_)
        return false;
    if (!effects_.ConfirmStop() || !playing_)
        return false;
    EndGame();
    return true;
}

void TGlass::EndGame()
{
    Record(ReplayEventKind::Stop);
    FinishGame();
}

void TGlass::FinishGame()
{
    // Ending twice would offer the same score to the best scores twice.
    if (!playing_)
        return;
    effects_.ClearPause();
    SetHalted(true);
    playing_ = false;
    effects_.ShowSpecialIndicator(false);
    effects_.ReleaseInput();
    effects_.GameRunningChanged(false);
    ClearWell();
    figure_.reset();
    nextWindow_.Clear();
    effects_.PreviewChanged();
    // The final score, level and counter stay on show until the next game,
    // also beside the name prompt of a best score: the player names the
    // score they see.
    scores_.ShowValues();
    effects_.PlaySound(SoundEvent::GameOver);
    // The best scores keep the replay of a game that enters them.
    if (recorder_ && recorder_->Recording())
        recorder_->Finish({scores_.GameScore(), scores_.GameLevel(), scores_.ToGo(), figuresEntered_});
    if (!effects_.EnterBestScore(scores_.GameScore(), variant_))
        effects_.ShowGameOver();
}

void TGlass::SetHalted(bool halted)
{
    // Outside a game there is nothing to resume.
    const bool running = !halted && playing_;
    pieceActive_ = running;
    fallTimer_->SetEnabled(running);
    effects_.HaltChanged(!running);
}

void TGlass::FallTick()
{
    Record(ReplayEventKind::FallTick);
    if (!figure_) {
        // A loaded figure without blocks has already landed: the next one
        // enters once the game runs.
        if (playing_) {
            SetHalted(true);
            FinishLanding();
        }
        return;
    }
    if (TryMove(0, 1))
        effects_.WellChanged();
    else
        LandingSequence();
}

void TGlass::DropReadyTick()
{
    if (!dropReady_)
        Record(ReplayEventKind::DropRearm);
    dropReady_ = true;
    dropTimer_->SetEnabled(false);
}

void TGlass::LevelUp()
{
    scores_.SetLevel(scores_.GameLevel() + 1);
    effects_.PlayNextTrack();
    removalSound_ = false;
    effects_.PlaySound(SoundEvent::LevelUp);
    effects_.ShowLevelBanner(scores_.GameLevel());
    // The surplus of the removal that raised the level carries over.
    scores_.AddToGo(LevelTarget(variant_, scores_.GameLevel(), settings_.LineUnit));
    fallTimer_->SetInterval(NextFallInterval(fallTimer_->Interval()));
}

void TGlass::ResetWell(int difficulty)
{
    grid_.Reset();
    if (!Traits(variant_).Colors)
        PlaceGarbage(grid_, difficulty, settings_.BlockSet, random_);
    effects_.WellChanged();
}

void TGlass::ClearWell()
{
    grid_.Clear();
    effects_.WellChanged();
}

}  // namespace brikkon
