/*
 * Gives dialogs their shared look: window flags, colours, frames, fonts and position. The
 * functions keep no state between calls. Widgets and layouts made here get a parent, so Qt deletes
 * them with it and callers must not.
 */
#include "app/DialogStyle.h"

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QVBoxLayout>

namespace brikkon {

QColor DialogClientColor() { return QColor(240, 251, 255); }

void ApplyDialogStyle(QDialog& dialog, const QString& title)
{
    // Changing the flags hides a window that is already visible, so style a dialog before showing
    // it.
    dialog.setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    dialog.setModal(true);
    dialog.setWindowTitle(title);
    // The palette is copied, changed in one role and set back, which leaves the other colours as
    // they were.
    QPalette palette = dialog.palette();
    palette.setColor(QPalette::Window, DialogClientColor());
    dialog.setPalette(palette);
    dialog.setAutoFillBackground(true);
}

QVBoxLayout* MakeDialogFrame(QDialog& dialog, int spacing)
{
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(10, 10, 10, 12);
    layout->setSpacing(spacing);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    return layout;
}

void PaintWhite(QWidget& groupOrPanel)
{
    QPalette palette = groupOrPanel.palette();
    palette.setColor(QPalette::Window, Qt::white);
    groupOrPanel.setPalette(palette);
    // A child widget does not fill its background by default; without this the dialog's colour
    // would show through.
    groupOrPanel.setAutoFillBackground(true);
}

WhitePanel MakeWhitePanel(QWidget* parent)
{
    auto* outer = new QFrame(parent);
    outer->setFrameStyle(QFrame::Panel | QFrame::Raised);
    PaintWhite(*outer);
    auto* inner = new QFrame(outer);
    inner->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* layout = new QVBoxLayout(outer);
    // The margins keep the inner frame off the outer one's raised bevel, which it would otherwise
    // cover. The inner frame needs no fill of its own, as the outer white shows through.
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(inner);
    return {outer, inner};
}

QFont ProductNameFont()
{
    QFont heavy;
    // Families are tried in order, the later ones standing in where the first is not installed.
    // The weight set below asks for a heavy face from those too.
    heavy.setFamilies({QStringLiteral("Arial Black"), QStringLiteral("DejaVu Sans"), QStringLiteral("Nimbus Sans")});
    heavy.setPixelSize(16);
    heavy.setWeight(QFont::Black);
    return heavy;
}

QLabel* MakeLinkLabel(QWidget* parent, const QString& text, const QString& hint)
{
    auto* link = new QLabel(text, parent);
    QFont underlined = link->font();
    underlined.setUnderline(true);
    link->setFont(underlined);
    QPalette blue = link->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    link->setPalette(blue);
    link->setCursor(Qt::PointingHandCursor);
    link->setToolTip(hint);
    return link;
}

void CentreOver(QWidget& window, const QWidget* owner)
{
    if (!owner)
        return;
    // The owner may be a control inside a window, so the window around it is what counts.
    const QWidget* ownerWindow = owner->window();
    const QRect outer = ownerWindow->frameGeometry();
    // Before it is shown a window knows nothing of its frame; the owner's
    // frame is the best guess for it.
    const QSize size = window.isVisible() ? window.frameGeometry().size()
                                          : window.size() + (outer.size() - ownerWindow->size());
    // An owner frame 800 wide at left 100 and a window 300 wide give 100 + (800 - 300) / 2 = 350.
    // A window larger than its owner gets a negative offset and overhangs on both sides.
    window.move(outer.left() + (outer.width() - size.width()) / 2, outer.top() + (outer.height() - size.height()) / 2);
}

}  // namespace brikkon
