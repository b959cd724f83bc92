#include "shell/BackgroundChoice.h"

#include "app/FileProblem.h"
#include "app/PlayerMessages.h"
#include "app/TOptions.h"
#include "lang/MessageTable.h"
#include "shell/BackgroundView.h"
#include "shell/Tracer.h"
#include "shell/WellScreen.h"

#include <QApplication>
#include <QTimer>

namespace brikkon {

BackgroundChoice::BackgroundChoice(Services services, QString cacheFile, QObject* parent)
    : QObject(parent)
    , s_(services)
    , background_(services.View, std::move(cacheFile))
{
}

void BackgroundChoice::Show(const QString& path)
{
    if (client_.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool shown = background_.Show(path, client_);
    // The built-in picture and the skins have the glass painted in.
    s_.View.SetPanelGlass(shown && !path.isEmpty() && !skins_.contains(path));
    // The well paints its share of the picture itself, and is not repainted
    // with the area it lies on.
    s_.Screen.Repaint();
    // Kept for the next start once the game has had its turn.
    if (keeping_)
        QTimer::singleShot(0, this, [this] { background_.Store(); });
    QApplication::restoreOverrideCursor();
    s_.Trace(TraceKey::Background, shown);
    if (!shown) {
        // path may be the stored path itself, about to be cleared. The
        // built-in picture is what shows now, and the Background dialog
        // must offer that, not a skin whose file was just refused.
        const QString message =
            FileErrorText(s_.Texts[MessageId::FileReadingError], path, ReadProblem(path, s_.Texts));
        s_.Options.BackgroundPicture.clear();
        s_.Options.Skin.clear();
        s_.Boxes.Error(message);
    }
}

void BackgroundChoice::LoadRandomSkin()
{
    if (!skins_.isEmpty())
        s_.Options.SetBackgroundPicture(skins_[skinChance_.Next(static_cast<std::uint32_t>(skins_.size()))]);
}

void BackgroundChoice::StartKeeping()
{
    keeping_ = true;
    background_.Store();
}

}  // namespace brikkon
