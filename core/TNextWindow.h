#pragma once

#include "core/FieldLayout.h"
#include "core/TFigure.h"

#include <memory>

namespace brikkon {

// The next-figure window: its frame on the main window and the preview
// figure built in it.
class TNextWindow {
public:
    TNextWindow();

    // The window tells where the frame is and how high its caption label is;
    // previews built afterwards use them. Defaults: design scale, height 0.
    void SetGeometry(const DesignScale& scale, const Rect& frame, int nextLabelHeight);

    // Builds the preview of the next figure. Precondition: the shape holds a
    // block (in Color Tetris the shape is ColorShape()).
    void ShowNext(int variant, int picture, int blockSet, const Shape& shape);
    void Clear() { preview_.reset(); }

    // The preview figure, in main-window pixels, or null.
    const TFigure* Preview() const { return preview_.get(); }
    const Rect& Frame() const { return frame_; }

private:
    DesignScale scale_;
    Rect frame_;
    int nextLabelHeight_ = 0;
    std::unique_ptr<TFigure> preview_;
};

}  // namespace brikkon
