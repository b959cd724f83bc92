#pragma once

#include "core/TFigure.h"

#include <memory>

namespace brikkon {

// The next-figure window: the preview figure built in it, its blocks on the
// slots 1..4 of the window's own four-by-four box.
class TNextWindow {
public:
    // Builds the preview of the next figure. Precondition: the shape holds a
    // block (in Color Tetris the shape is ColorShape()).
    void ShowNext(Variant variant, int picture, int blockSet, const Shape& shape);
    void Clear() { preview_.reset(); }

    // The preview figure, or null.
    const TFigure* Preview() const { return preview_.get(); }

private:
    std::unique_ptr<TFigure> preview_;
};

}  // namespace brikkon
