// Paints every picture the game embeds and writes them as PNG files under
// the given resources folder; with --sheet FILE it also writes a proof sheet
// that shows them all, at size and magnified, for judging them by eye.
#include "tools/artwork/Background.h"
#include "tools/artwork/Badges.h"
#include "tools/artwork/BlockArt.h"
#include "tools/artwork/ContactSheet.h"
#include "tools/artwork/Glyphs.h"
#include "tools/artwork/PainterArguments.h"
#include "tools/artwork/WindowMock.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStringList>

#include <cstdio>

using namespace brikkon;

namespace {

// Creates missing folders on the way and reports a failure with the full path, so callers need
// only the result. PNG is lossless at any setting; the low quality value 9 asks Qt for strong
// compression, not for a poorer picture.
bool save(const QImage& image, const QString& root, const QString& relative)
{
    const QString path = root + QLatin1Char('/') + relative;
    if (!QDir().mkpath(QFileInfo(path).path()) || !image.save(path, "PNG", 9)) {
        std::fprintf(stderr, "brikkon-artwork: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// Filled once by paintAll, then only read by writeAll and proofSheet, so the files and the proof
// sheet show the same pictures. Both block tables have one row per set, and pictures numbered from
// 1 sit at index picture - 1.
struct Artwork {
    std::vector<std::vector<QImage>> small, large; // [set][picture - 1]
    QImage background, backgroundHd, smile, icon, icon32;
    std::vector<GlyphStrip> glyphs;
};

Artwork paintAll()
{
    Artwork art;
    for (int set = 0; set < kBlockSetCount; ++set) {
        // Open an empty row for the set in both tables; the inner loop appends to the last row, so
        // the row number equals the set number.
        art.small.emplace_back();
        art.large.emplace_back();
        for (int picture = 1; picture <= kPicturesPerSet; ++picture) {
            art.small.back().push_back(renderBlock(set, picture, 16));
            art.large.back().push_back(renderBlock(set, picture, 64));
        }
    }
    art.background = renderBackground(1);
    art.backgroundHd = renderBackground(2);
    art.smile = renderSmile();
    art.icon = renderIcon(256);
    art.icon32 = renderIcon(32);
    art.glyphs = renderGlyphs();
    return art;
}

// Tries every file even after one has failed, so a single run reports all the paths that cannot be
// written. That depends on save standing to the left of && ok: the other way round, the first
// failure would skip all later saves.
bool writeAll(const Artwork& art, const QString& root)
{
    bool ok = true;
    for (int set = 0; set < kBlockSetCount; ++set)
        for (int picture = 1; picture <= kPicturesPerSet; ++picture) {
            // Set 0, picture 1 becomes 1.png and set 6, picture 6 becomes 66.png. The numbers stay
            // distinct only while a set holds at most ten pictures. The small and large versions
            // share the name and differ by folder.
            const QString name = QString::number(10 * set + picture) + QStringLiteral(".png");
            const size_t s = static_cast<size_t>(set), i = static_cast<size_t>(picture - 1);
            ok = save(art.small[s][i], root, QStringLiteral("blocks/") + name) && ok;
            ok = save(art.large[s][i], root, QStringLiteral("blocks/hd/") + name) && ok;
        }
    ok = save(art.background, root, QStringLiteral("background/99.png")) && ok;
    ok = save(art.backgroundHd, root, QStringLiteral("background/99-hd.png")) && ok;
    ok = save(art.smile, root, QStringLiteral("misc/smile.png")) && ok;
    ok = save(art.icon, root, QStringLiteral("misc/icon.png")) && ok;
    ok = save(art.icon32, root, QStringLiteral("misc/icon-32.png")) && ok;
    for (const GlyphStrip& glyph : art.glyphs)
        ok = save(glyph.strip, root, QStringLiteral("glyphs/") + glyph.name + QStringLiteral(".png")) && ok;
    return ok;
}

// A glyph strip as a white button shows it: the transparent colour becomes
// the face colour.
QImage onWhiteFace(const QImage& strip)
{
    QImage face = strip.convertToFormat(QImage::Format_RGB32);
    // Take the key colour before the loop, which overwrites this very pixel. The strip must not be
    // empty, as row height - 1 has to exist.
    const QRgb transparent = face.pixel(0, face.height() - 1);
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x)
            if (face.pixel(x, y) == transparent)
                face.setPixel(x, y, qRgb(255, 255, 255));
    return face;
}

// Each set gets three rows: small pictures doubled with hard pixels on white, the same smoothed on
// dark blue, and the large ones at 0.75, which makes 48 pixels out of 64. Window mocks, icons and
// glyphs follow.
QImage proofSheet(const Artwork& art)
{
    using Scaling = ContactSheet::Scaling;
    ContactSheet sheet;
    const QColor paper(Qt::white), night(0x10, 0x18, 0x3C);
    std::vector<QImage> all16, hd48;
    for (size_t s = 0; s < art.small.size(); ++s) {
        sheet.addRow(art.small[s], 2, Scaling::Nearest, paper);
        sheet.addRow(art.small[s], 2, Scaling::Smooth, night);
        sheet.addRow(art.large[s], 0.75, Scaling::Smooth, night);
        all16.insert(all16.end(), art.small[s].begin(), art.small[s].end());
    }
    sheet.addRow(all16, 1, Scaling::Nearest, paper);
    sheet.addRow({renderWindowMock(art.background, 1, art.small[0], art.large[0], art.smile)}, 1, Scaling::Nearest,
                 paper);
    // Uses set index 6, so at least seven sets must exist. At scale 1.5 the cells are 24 pixels,
    // and the mock therefore draws from the large pictures.
    sheet.addRow({renderWindowMock(art.backgroundHd, 1.5, art.small[6], art.large[6], art.smile)}, 1,
                 Scaling::Nearest, paper);
    sheet.addRow({art.smile, art.icon32, art.icon}, 1, Scaling::Nearest, paper);
    sheet.addRow({art.smile, art.icon32}, 4, Scaling::Nearest, night);
    std::vector<QImage> strips, faces;
    // Both lists are filled in the same order, so a glyph keeps its place in the rows with and
    // without the face colour.
    for (const GlyphStrip& glyph : art.glyphs) {
        strips.push_back(glyph.strip);
        faces.push_back(onWhiteFace(glyph.strip));
    }
    sheet.addRow(faces, 1, Scaling::Nearest, paper);
    sheet.addRow(faces, 4, Scaling::Nearest, QColor(0xD0, 0xD0, 0xD0));
    sheet.addRow(strips, 4, Scaling::Nearest, paper);
    return sheet.render();
}

} // namespace

int main(int argc, char** argv)
{
    // Has to run before the application object is made, because Qt picks its platform in that
    // constructor. A platform already set in the environment is kept.
    UseOffscreenPlatform();
    QGuiApplication app(argc, argv);
    const PainterCommand command =
        ReadPainterArguments(app.arguments(), "brikkon-artwork RESOURCES-DIR [--sheet FILE]", "brikkon-artwork (Brikkon) " BRIKKON_VERSION);
    // Without a paint request nothing is painted or written: help and version end with 0,
    // arguments that do not fit with 2.
    if (!command.paint)
        return command.status;
    const PainterArguments* args = &*command.paint;
    const Artwork art = paintAll();
    bool ok = writeAll(art, args->output);
    // The sheet is painted only if a file was named, and is tried even when some pictures could
    // not be written. Its format follows the file name's suffix.
    if (!args->sheet.isEmpty() && !proofSheet(art).save(args->sheet)) {
        std::fprintf(stderr, "brikkon-artwork: cannot write %s\n", qPrintable(args->sheet));
        ok = false;
    }
    return ok ? 0 : 1;
}
