#pragma once

#include <QDialog>

namespace brikkon {

// A small box over the window while a check the player asked for waits for
// the server: a busy cursor alone says nothing on a screen nobody watches
// closely. It shows from its creation to its end and has no buttons; the
// wait ends it.
class CheckingBox : public QDialog {
    Q_OBJECT
public:
    static constexpr QLatin1StringView Text{"Checking..."};

    CheckingBox(QWidget* owner, const QString& title);
};

} // namespace brikkon
