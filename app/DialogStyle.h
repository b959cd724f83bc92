#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QDialog;
class QFrame;
class QLabel;
class QVBoxLayout;
class QWidget;

namespace brikkon {

// The look shared by the settings and information dialogs.

// The client colour 16776176 (red 240, green 251, blue 255).
QColor DialogClientColor();

// A modal tool window in the client colour with the given title.
void ApplyDialogStyle(QDialog& dialog, const QString& title);

// The dialog's outer layout: 10 pixels from the sides and the top, 12 from
// the bottom, `spacing` between its rows. The dialog takes the size of its
// contents and cannot be resized.
QVBoxLayout* MakeDialogFrame(QDialog& dialog, int spacing = 12);

// Groups and panels stand out white on the client colour.
void PaintWhite(QWidget& groupOrPanel);

// A white panel framed by a raised outer and a lowered inner bevel. Place
// `outer` in the dialog and the contents into `inner`.
struct WhitePanel {
    QFrame* outer;
    QFrame* inner;
};
WhitePanel MakeWhitePanel(QWidget* parent);

// The product name in the About and version boxes: 16-pixel "Arial Black".
QFont ProductNameFont();

// A link label: blue, underlined, a hand-point cursor and the hint. What a
// click opens is the owner's business (an event filter on the label).
QLabel* MakeLinkLabel(QWidget* parent, const QString& text, const QString& hint);

// Centres a window over its owner's window, frames included: top = owner
// top + (owner height - window height) / 2, left likewise. Without an owner
// the window stays where it is.
void CentreOver(QWidget& window, const QWidget* owner);

}  // namespace brikkon
