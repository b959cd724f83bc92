#pragma once

#include "components/TBitBtnWithColor.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace brikkon {

class MessageTable;

// The buttons at the foot of every dialog: white coloured buttons 30 pixels
// high, centred with 10 pixels between them. Enter clicks the OK button and
// Escape the Cancel button; a row without a Cancel button swallows Escape, so
// only OK (or the title-bar close box, which runs no handler) ends the dialog,
// unless the dialog lets Escape close it (LetEscapeClose).
//
// The row is a widget of its own: add it to the dialog's layout, or call
// PlaceAt(top) in a dialog placed by hand. Handlers may be empty.
//
//   DialogButtonRow::OkCancel(this, messages, [this] { OkBtnClick(); })->PlaceAt(200);
class DialogButtonRow : public QWidget {
    Q_OBJECT

public:
    using Handler = std::function<void()>;

    static constexpr int ButtonHeight = 30;
    static constexpr int OkWidth = 75;
    static constexpr int Gap = 10;

    // OK (kind OK, caption "OK", result mrOk) and Cancel (kind Cancel,
    // caption Cancel from the message table, result mrCancel).
    static DialogButtonRow* OkCancel(QWidget* dialog, const MessageTable& messages, Handler onOk = {},
                                     Handler onCancel = {});
    // The yes/no questions: "OK" of kind Yes (result mrYes) and Cancel.
    static DialogButtonRow* YesCancel(QWidget* dialog, const MessageTable& messages, Handler onYes = {},
                                      Handler onCancel = {});
    // A single OK button, centred.
    static DialogButtonRow* OkOnly(QWidget* dialog, Handler onOk = {});
    // OK and a second button without kind and without modal result: it runs
    // its handler and leaves the dialog open.
    static DialogButtonRow* OkAndCustom(QWidget* dialog, const QString& caption, Handler onOk, Handler onCustom);

    TBitBtnWithColor* First() const { return first_; }
    TBitBtnWithColor* Second() const { return second_; }  // nullptr in a single-button row

    // Spans the parent's width with its top edge at `top`.
    void PlaceAt(int top);

    // Lets Escape close the dialog (QDialog rejects it) although no Cancel
    // button is in the row: for a dialog that only shows things.
    void LetEscapeClose() { escapeCloses_ = true; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit DialogButtonRow(QWidget* dialog);
    static DialogButtonRow* Started(QWidget* dialog, TBitBtnWithColorKind kind, Handler onFirst);
    // The second button, then the row laid out.
    DialogButtonRow* Finished(TBitBtnWithColorKind kind, const QString& caption, Handler onSecond);

    TBitBtnWithColor* AddButton(TBitBtnWithColorKind kind, const QString& caption, Handler handler);
    int SecondWidth() const;
    void Arrange();

    TBitBtnWithColor* first_ = nullptr;
    TBitBtnWithColor* second_ = nullptr;
    QPointer<QWidget> watchedWindow_;
    bool spansParent_ = false;
    bool escapeCloses_ = false;
};

}  // namespace brikkon
