#include "core/TNextWindow.h"

namespace brikkon {

TNextWindow::TNextWindow() : frame_(NextFrame(scale_)) {}

void TNextWindow::SetGeometry(const DesignScale& scale, const Rect& frame, int nextLabelHeight)
{
    scale_ = scale;
    frame_ = frame;
    nextLabelHeight_ = nextLabelHeight;
}

void TNextWindow::ShowNext(int variant, int picture, int blockSet, const Shape& shape)
{
    const PreviewPlacement at = PreviewOrigin(scale_, frame_, nextLabelHeight_, shape);
    preview_ = std::make_unique<TFigure>(variant, picture, blockSet, shape, at.CellWidth, at.CellHeight,
                                         at.PixelLeft, at.PixelTop);
}

}  // namespace brikkon
