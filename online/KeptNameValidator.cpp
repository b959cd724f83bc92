#include "online/KeptNameValidator.h"

#include "app/TScoresAll.h"

#include <QLineEdit>

#include <algorithm>

namespace brikkon {

namespace {

bool IsKept(const QString& name)
{
    return TScoresAll::KeptName(name) == name;
}

} // namespace

KeptNameValidator::KeptNameValidator(QLineEdit& field)
    : QValidator(&field)
    , last_(field.text())
{
    connect(&field, &QLineEdit::textChanged, this, [this](const QString& text) { last_ = text; });
}

// An edit puts its text before the cursor and leaves what follows as it
// was: of that text, the first characters that keep the name whole stay.
QValidator::State KeptNameValidator::validate(QString& input, int& pos) const
{
    if (IsKept(input))
        return Acceptable;
    const qsizetype tail = std::clamp<qsizetype>(input.size() - pos, 0, last_.size());
    if (pos < 0 || pos > input.size() || input.right(tail) != last_.right(tail))
        return Invalid;
    const qsizetype limit = std::min<qsizetype>(pos, last_.size() - tail);
    qsizetype head = 0;
    while (head < limit && input[head] == last_[head])
        ++head;
    QString inserted = input.mid(head, pos - head);
    for (;;) {
        inserted.chop(inserted.size() >= 2 && inserted.back().isLowSurrogate() ? 2 : 1);
        if (inserted.isEmpty())
            return Invalid;
        const QString candidate = input.left(head) + inserted + input.right(tail);
        if (IsKept(candidate)) {
            input = candidate;
            pos = int(head + inserted.size());
            return Acceptable;
        }
    }
}

} // namespace brikkon
