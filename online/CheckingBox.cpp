/*
 * Builds a small box of fixed size with one centred text and shows it at once, without waiting for
 * an answer.
 */
#include "online/CheckingBox.h"

#include "app/DialogStyle.h"

#include <QLabel>

namespace brikkon {

CheckingBox::CheckingBox(QWidget* owner, const QString& title)
    : QDialog(owner)
{
    ApplyDialogStyle(*this, title);
    // CustomizeWindowHint drops the default title bar buttons, leaving just the title.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(280, 64);
    auto* label = new QLabel(QString(Text), this);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(rect());
    CentreOver(*this, owner);
    show();
}

} // namespace brikkon
