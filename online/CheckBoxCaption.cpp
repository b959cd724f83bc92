/*
 * Gives a check box a separate label as its caption and passes clicks on the label to the box
 * through an event filter.
 */
#include "online/CheckBoxCaption.h"

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>

namespace brikkon {

namespace {

class CaptionClicks : public QObject {
public:
    CaptionClicks(QLabel& caption, QCheckBox& box)
        : QObject(&caption)
        , box_(box)
    {
        // The label is also the parent of this filter, so the two go together. The box is held by
        // reference and must still exist when the label is clicked.
        caption.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // toggle() would change a disabled box too, hence the isEnabled test.
        if (event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && box_.isEnabled()) {
            box_.toggle();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QCheckBox& box_;
};

} // namespace

QLabel* WrappedCaption(QCheckBox& box, const QString& text)
{
    auto* caption = new QLabel(text, box.parentWidget());
    caption->setWordWrap(true);
    caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    new CaptionClicks(*caption, box);
    return caption;
}

} // namespace brikkon
