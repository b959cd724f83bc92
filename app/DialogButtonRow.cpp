/*
 * Builds the one or two buttons at a dialog's foot, lays them out and watches the widgets around
 * them. The factories go through Started, then through Finished or, for a single button, straight
 * to Arrange. Arrange alone sets the button positions and runs again whenever the row is placed,
 * resized or shown. Event filters let the row follow its parent's width and hold back Escape in
 * its window.
 */
#include "app/DialogButtonRow.h"

#include "lang/MessageTable.h"

#include <QKeyEvent>

#include <algorithm>

namespace brikkon {

DialogButtonRow::DialogButtonRow(QWidget* dialog) : QWidget(dialog) { setFixedHeight(ButtonHeight); }

DialogButtonRow* DialogButtonRow::OkCancel(QWidget* dialog, const MessageTable& messages, Handler onOk,
                                           Handler onCancel)
{
    return Started(dialog, TBitBtnWithColorKind::bkOK, std::move(onOk))
        ->Finished(TBitBtnWithColorKind::bkCancel, messages[MessageId::Cancel], std::move(onCancel));
}

DialogButtonRow* DialogButtonRow::YesCancel(QWidget* dialog, const MessageTable& messages, Handler onYes,
                                            Handler onCancel)
{
    return Started(dialog, TBitBtnWithColorKind::bkYes, std::move(onYes))
        ->Finished(TBitBtnWithColorKind::bkCancel, messages[MessageId::Cancel], std::move(onCancel));
}

DialogButtonRow* DialogButtonRow::OkOnly(QWidget* dialog, Handler onOk)
{
    DialogButtonRow* row = Started(dialog, TBitBtnWithColorKind::bkOK, std::move(onOk));
    row->Arrange();
    return row;
}

DialogButtonRow* DialogButtonRow::OkAndCustom(QWidget* dialog, const QString& caption, Handler onOk,
                                              Handler onCustom)
{
    return Started(dialog, TBitBtnWithColorKind::bkOK, std::move(onOk))
        ->Finished(TBitBtnWithColorKind::bkCustom, caption, std::move(onCustom));
}

// Every row starts with a button captioned "OK", whatever its kind.
DialogButtonRow* DialogButtonRow::Started(QWidget* dialog, TBitBtnWithColorKind kind, Handler onFirst)
{
    auto* row = new DialogButtonRow(dialog);
    row->first_ = row->AddButton(kind, QStringLiteral("OK"), std::move(onFirst));
    return row;
}

DialogButtonRow* DialogButtonRow::Finished(TBitBtnWithColorKind kind, const QString& caption, Handler onSecond)
{
    second_ = AddButton(kind, caption, std::move(onSecond));
    Arrange();
    return this;
}

TBitBtnWithColor* DialogButtonRow::AddButton(TBitBtnWithColorKind kind, const QString& caption, Handler handler)
{
    auto* button = new TBitBtnWithColor(this);
    // Colour before kind: a later colour change would make the kind read
    // back as custom.
    button->SetColor(Qt::white);
    button->SetKind(kind);
    // Set after the kind, so the caller's caption stands whatever text the kind brings.
    button->setText(caption);
    button->OnClick = std::move(handler);
    return button;
}

void DialogButtonRow::PlaceAt(int top)
{
    QWidget* parent = parentWidget();
    setGeometry(0, top, parent->width(), ButtonHeight);
    Arrange();  // a hidden widget gets its resize event only when shown
    // No layout follows the parent for a row placed by hand, so the row watches the parent's
    // resizes itself. The flag keeps the filter from being installed again when eventFilter calls
    // back here.
    if (!spansParent_) {
        spansParent_ = true;
        parent->installEventFilter(this);
    }
}

int DialogButtonRow::SecondWidth() const
{
    // Ampersands that only mark a shortcut take no room. A 60-pixel caption gives a button of 100,
    // a 20-pixel one the minimum of 75.
    const int textWidth = second_->fontMetrics().horizontalAdvance(StripAmpersands(second_->text()));
    return std::max(textWidth + 40, OkWidth);
}

QSize DialogButtonRow::sizeHint() const
{
    const int width = second_ ? OkWidth + Gap + SecondWidth() : OkWidth;
    return {width, ButtonHeight};
}

void DialogButtonRow::Arrange()
{
    // first_ stays null until AddButton has returned; before that there is nothing to lay out.
    if (!first_)
        return;
    if (!second_) {
        first_->setGeometry((width() - OkWidth) / 2, 0, OkWidth, ButtonHeight);
        return;
    }
    const int secondWidth = SecondWidth();
    // In a row 400 wide with a second button of 100, left is (400 - 75 - 100 - 10) / 2 = 107 and
    // the second button starts at 192.
    const int left = (width() - OkWidth - secondWidth - Gap) / 2;
    first_->setGeometry(left, 0, OkWidth, ButtonHeight);
    second_->setGeometry(left + OkWidth + Gap, 0, secondWidth, ButtonHeight);
}

void DialogButtonRow::resizeEvent(QResizeEvent* event)
{
    Arrange();
    QWidget::resizeEvent(event);
}

void DialogButtonRow::showEvent(QShowEvent* event)
{
    // Measures the second caption again, so a text or font changed since the last layout fits
    // before the row appears.
    Arrange();
    const bool hasCancel = second_ && second_->Cancel();
    // escapeCloses_ is read only here and an installed filter stays, so LetEscapeClose must be
    // called before the first show. The window is compared with the watched one because the row
    // may have moved to another since; the old window then loses its filter.
    if (!hasCancel && !escapeCloses_ && window() != watchedWindow_) {
        if (watchedWindow_)
            watchedWindow_->removeEventFilter(this);
        watchedWindow_ = window();
        watchedWindow_->installEventFilter(this);
    }
    QWidget::showEvent(event);
}

bool DialogButtonRow::eventFilter(QObject* watched, QEvent* event)
{
    // Keeps the current top edge and takes over only the parent's new width.
    if (spansParent_ && watched == parentWidget() && event->type() == QEvent::Resize)
        PlaceAt(y());
    // Without a Cancel button Escape must not end the dialog behind the
    // buttons' backs (QDialog would reject it).
    if (watched == watchedWindow_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Returning true ends the event here, before the window's own key handling sees it.
        if (key->key() == Qt::Key_Escape)
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace brikkon
