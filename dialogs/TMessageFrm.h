#pragma once

#include <QDialog>

class QLabel;

namespace brikkon {

class DialogButtonRow;
class MessageTable;

// The program's own message box for its few questions. The mode picks the
// text: 1 "Game over!" with a single OK button (result mrOk); 2 "Stop
// playing?", 3 "Exit game?" and 4 "Are you sure?" with "OK" (result mrYes)
// and Cancel (result mrCancel). Enter answers the first button; Escape and
// the title-bar close box answer Cancel, except in mode 1 where Escape does
// nothing.
class TMessageFrm : public QDialog {
    Q_OBJECT

public:
    // Mode numbers outside 1..4 behave as mode 1.
    TMessageFrm(QWidget* owner, int mode, const MessageTable& messages);

    // Asks modally, centred over owner, and returns the result.
    static int Ask(QWidget* owner, int mode, const MessageTable& messages);

    void reject() override;

private:
    void FormCreate(const MessageTable& messages);

    int mode_;
    QLabel* RxLabel1 = nullptr;
    DialogButtonRow* buttons_ = nullptr;
};

}  // namespace brikkon
