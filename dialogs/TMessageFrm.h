#pragma once

#include "app/MessageBoxMode.h"

#include <QDialog>

class QLabel;

namespace brikkon {

class DialogButtonRow;
class MessageTable;

// The program's own message box for its few questions. The mode picks the
// text and the buttons: "Game over!" has a single OK button (result mrOk),
// the questions have "OK" (result mrYes) and Cancel (result mrCancel).
// Enter answers the first button; Escape and the title-bar close box answer
// Cancel, except after "Game over!" where Escape does nothing.
class TMessageFrm : public QDialog {
    Q_OBJECT

public:
    TMessageFrm(QWidget* owner, MessageBoxMode mode, const MessageTable& messages);

    // Asks modally, centred over owner, and returns the result.
    static int Ask(QWidget* owner, MessageBoxMode mode, const MessageTable& messages);

    void reject() override;

private:
    void FormCreate(const MessageTable& messages);

    MessageBoxMode mode_;
    QLabel* RxLabel1 = nullptr;
    DialogButtonRow* buttons_ = nullptr;
};

}  // namespace brikkon
