/*
 * Keeps an integer box whose only state is its text. Value parses the text on each call; SetValue,
 * stepping and clamping write back through the line edit, whose textChanged is passed on as
 * Change. Typing may leave the range, and losing the focus brings the value back.
 */
#include "dialogs/TSpinEdit.h"

#include <QLineEdit>
#include <QRegularExpression>

#include <algorithm>

namespace brikkon {

TSpinEdit::TSpinEdit(int minValue, int maxValue, QWidget* parent)
    : QAbstractSpinBox(parent)
    , min_(minValue)
    , max_(maxValue)
{
    connect(lineEdit(), &QLineEdit::textChanged, this, &TSpinEdit::Change);
}

QString TSpinEdit::Text() const
{
    return lineEdit()->text();
}

int TSpinEdit::Value() const
{
    bool number = false;
    // Text such as "", "-" or a number too large for int fails to parse and reads as the minimum.
    const int value = Text().trimmed().toInt(&number);
    return number ? value : min_;
}

void TSpinEdit::SetValue(int value)
{
    const QString text = QString::number(value);
    if (text != Text())
        lineEdit()->setText(text);
}

void TSpinEdit::ClampToRange()
{
    const int value = Value();
    if (value < min_ || value > max_)
        SetValue(std::clamp(value, min_, max_));
}

void TSpinEdit::stepBy(int steps)
{
    // With a range of 1 to 10, one step up turns a typed 50 into 10 and an empty box into 2.
    SetValue(std::clamp(Value() + steps, min_, max_));
    selectAll();
}

// Digits with an optional sign, as typed; whether the number lies in the
// range is settled when the box loses the focus.
QValidator::State TSpinEdit::validate(QString& input, int& /*pos*/) const
{
    static const QRegularExpression signedDigits(QStringLiteral("^[+-]?[0-9]*$"));
    return signedDigits.match(input).hasMatch() ? QValidator::Acceptable : QValidator::Invalid;
}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const
{
    StepEnabled enabled = StepNone;
    if (Value() < max_)
        enabled |= StepUpEnabled;
    if (Value() > min_)
        enabled |= StepDownEnabled;
    return enabled;
}

void TSpinEdit::focusOutEvent(QFocusEvent* event)
{
    ClampToRange();
    QAbstractSpinBox::focusOutEvent(event);
}

}  // namespace brikkon
