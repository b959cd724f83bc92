#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <vector>

namespace brikkon {

// One button glyph strip: the normal picture, then the disabled one, side by
// side on the transparent colour olive (128, 128, 0). The strip is opaque;
// the button swaps the colour of its bottom-left pixel for its face colour.
struct GlyphStrip {
    QString name;
    QImage strip;
};

inline const QColor kGlyphTransparent(128, 128, 0);

std::vector<GlyphStrip> renderGlyphs();

} // namespace brikkon
