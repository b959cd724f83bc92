/*
 * Builds a new preview figure and only then destroys the one it replaces.
 */
#include "core/TNextWindow.h"

namespace brikkon {

void TNextWindow::ShowNext(Variant variant, int picture, int blockSet, const Shape& shape)
{
    preview_ = std::make_unique<TFigure>(variant, picture, blockSet, shape, 1, 1);
}

}  // namespace brikkon
