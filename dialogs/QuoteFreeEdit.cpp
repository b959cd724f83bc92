/*
 * Keeps double quotes out of a line edit in two ways: an event filter swallows key presses that
 * would type one, and a textChanged handler strips those that arrive otherwise.
 */
#include "dialogs/QuoteFreeEdit.h"

#include "lang/MessageTable.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace brikkon {
namespace {

constexpr QChar Quote = u'"';

class QuoteKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->text().contains(Quote))
            return true;
        return QObject::eventFilter(watched, event);
    }
};

void RemoveQuotes(QLineEdit& edit)
{
    const QString text = edit.text();
    if (!text.contains(Quote))
        return;
    // Each quote left of the cursor moves it back by one: in a"b"c, position 4 has two before it
    // and becomes 2, still just after the b.
    const int cursor = edit.cursorPosition() - static_cast<int>(text.left(edit.cursorPosition()).count(Quote));
    // This emits textChanged again; the nested call finds no quote and returns, which ends the
    // recursion.
    edit.setText(RemoveChar(Quote, text));
    edit.setCursorPosition(cursor);
}

}  // namespace

void KeepQuotesOut(QLineEdit& edit)
{
    // The edit is the filter's parent and deletes it.
    edit.installEventFilter(new QuoteKeyFilter(&edit));
    QObject::connect(&edit, &QLineEdit::textChanged, &edit, [&edit] { RemoveQuotes(edit); });
}

}  // namespace brikkon
