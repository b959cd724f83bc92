// The running game as a saved game holds it, and back.
#include "core/TGlass.h"

#include "core/LevelRules.h"
#include "core/SavedGameFile.h"
#include "core/Shapes.h"

namespace brikkon {

GameSnapshot TGlass::TakeSnapshot() const
{
    GameSnapshot s;
    s.Variant = variant_;
    s.RowCount = RowCount();
    s.ColCount = ColCount();
    s.GameScore = scores_.GameScore();
    s.ToGo = scores_.ToGo();
    s.GameLevel = scores_.GameLevel();
    s.ShowNextFigure = settings_.ShowNextFigure;
    s.BlockSet = settings_.BlockSet;
    s.NextShape = nextShape_;
    s.NextImage = nextImage_;
    s.FigureX = figureX_;
    s.FigureY = figureY_;
    if (figure_) {
        s.FigureSlots = figure_->SlotPictures();
        s.FigurePicture = figure_->PictureNumber();
    }
    s.CurrentSpecial = currentSpecial_;
    s.NextSpecial = nextSpecial_;
    s.Cells = grid_.Pictures();
    return s;
}

void TGlass::RestoreSnapshot(const GameSnapshot& s)
{
    SetVariant(s.Variant);
    SetDimensions(s.RowCount, s.ColCount);
    // The fall interval below is worked out from the level stored here. Restore runs no level-up,
    // so a counter saved at 0 or less leaves the level alone.
    scores_.Restore(s.GameScore, s.ToGo, s.GameLevel);
    settings_.ShowNextFigure = s.ShowNextFigure;
    settings_.BlockSet = s.BlockSet;
    nextShape_ = s.NextShape;
    nextImage_ = s.NextImage;
    nextBlockSet_ = s.BlockSet;
    nextSpecial_ = s.NextSpecial;
    // Cleared first, so that no old preview stays when the snapshot has the preview off.
    nextWindow_.Clear();
    if (settings_.ShowNextFigure)
        nextWindow_.ShowNext(variant_, nextImage_, nextBlockSet_, nextShape_);
    effects_.PreviewChanged();
    figureX_ = s.FigureX;
    figureY_ = s.FigureY;
    // The reset has to come before PutPictures, or it would wipe the restored blocks.
    ResetWell(0);
    // A figure without blocks counts as landed (FallTick); a restored
    // special figure keeps its powers and its indicator.
    const Shape mask = MaskOf(s.FigureSlots);
    if (BlockCount(mask) > 0)
        BuildFigure(s.FigurePicture, s.BlockSet, mask);
    else
        figure_.reset();
    // Set once the figure is known: a snapshot marked special but without figure blocks ends with
    // the mark off.
    currentSpecial_ = figure_ && s.CurrentSpecial;
    effects_.ShowSpecialIndicator(currentSpecial_);
    grid_.PutPictures(s.Cells, s.BlockSet);
    figuresEntered_ = 0;
    // The snapshot is encoded only for a recorder; otherwise the game begins with an empty vector.
    BeginGame(recorder_ ? EncodeGame(s) : std::vector<uint8_t>{});
    fallTimer_->SetInterval(FallIntervalForLevel(scores_.GameLevel()));
    effects_.WellChanged();
    // Comes after BeginGame, because a resume outside a game keeps the fall and the player's
    // actions suspended.
    SetHalted(false);
}

}  // namespace brikkon
