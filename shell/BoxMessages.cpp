/*
 * Shows errors and notices in boxes that block until the player closes them, and passes questions
 * on with the message table. The boxes have no parent until ShowOver has been called.
 */
#include "shell/BoxMessages.h"

#include "dialogs/TMessageFrm.h"

#include <QApplication>
#include <QMessageBox>

namespace brikkon {

BoxMessages::BoxMessages(const MessageTable& messages)
    : messages_(messages)
{
}

int BoxMessages::Ask(MessageBoxMode mode)
{
    return TMessageFrm::Ask(owner_, mode, messages_);
}

void BoxMessages::Error(const QString& text)
{
    QMessageBox::critical(owner_, QApplication::applicationDisplayName(), text);
}

void BoxMessages::Inform(const QString& text)
{
    QMessageBox box(QMessageBox::Information, QApplication::applicationDisplayName(), text, QMessageBox::Ok, owner_);
    box.exec();
}

void BoxMessages::Beep()
{
    QApplication::beep();
}

}  // namespace brikkon
