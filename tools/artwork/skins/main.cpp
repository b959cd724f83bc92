// Paints the skins shipped in the "skins" folder, each in the format its
// name gives: JPEG for the painterly scenes, GIF and an 8-bit BMP for the
// two in flat colours. With --sheet FILE it also writes a proof sheet of
// them all, at half size.
#include "tools/artwork/PainterArguments.h"
#include "tools/artwork/Scenery.h"
#include "tools/artwork/skins/Indexed.h"
#include "tools/artwork/skins/Skins.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

using namespace brikkon;

namespace {

struct SkinArt {
    const char* file;
    void (*paint)(QPainter&);
};

constexpr SkinArt kSkins[] = {
    {"Night Sky.jpg", paintNightSky}, {"City Lights.jpg", paintCityLights}, {"Sunrise.jpg", paintSunrise},
    {"Ocean.jpg", paintOcean},        {"Forest.jpg", paintForest},          {"Winter.jpg", paintWinter},
    {"Desert.gif", paintDesert},      {"Prism.bmp", paintPrism},
};

// Twice the design size: crisp up to the largest window.
QImage render(void (*paint)(QPainter&))
{
    QImage image(static_cast<int>(kDesignWidth) * 2, static_cast<int>(kDesignHeight) * 2, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(2, 2);
    paint(p);
    p.end();
    return image;
}

bool write(const QImage& image, const QString& path)
{
    if (path.endsWith(QLatin1String(".gif")))
        return writeGif(toIndexed8(image), path);
    if (path.endsWith(QLatin1String(".bmp")))
        return toIndexed8(image).save(path, "BMP");
    return image.save(path, "JPEG", 88);
}

} // namespace

int main(int argc, char** argv)
{
    UseOffscreenPlatform();
    QGuiApplication app(argc, argv);
    const PainterCommand command =
        ReadPainterArguments(app.arguments(), "brikkon-skins SKINS-DIR [--sheet FILE]", "brikkon-skins (Brikkon) " BRIKKON_VERSION);
    if (!command.paint)
        return command.status;
    const PainterArguments* args = &*command.paint;
    QDir().mkpath(args->output);
    bool ok = true;
    QImage sheet(634 * 2, 436 * 4, QImage::Format_RGB32);
    QPainter proof(&sheet);
    proof.setRenderHint(QPainter::SmoothPixmapTransform);
    int n = 0;
    for (const SkinArt& skin : kSkins) {
        const QString path = args->output + QLatin1Char('/') + QString::fromUtf8(skin.file);
        const QImage image = render(skin.paint);
        if (!write(image, path)) {
            std::fprintf(stderr, "brikkon-skins: cannot write %s\n", qPrintable(path));
            ok = false;
        }
        proof.drawImage(QRect(634 * (n % 2), 436 * (n / 2), 634, 436), QImage(path));
        ++n;
    }
    proof.end();
    if (!args->sheet.isEmpty() && !sheet.save(args->sheet)) {
        std::fprintf(stderr, "brikkon-skins: cannot write %s\n", qPrintable(args->sheet));
        ok = false;
    }
    return ok ? 0 : 1;
}
