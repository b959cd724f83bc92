#pragma once

#include <QAbstractSpinBox>

namespace brikkon {

// A spin box that holds text rather than a number: its value is the text
// read as a decimal integer, or the minimum when the text is no number. A
// value typed outside the range stays as typed until the box loses the
// focus, when it becomes the nearest bound; the arrows step within the range.
class TSpinEdit : public QAbstractSpinBox {
    Q_OBJECT

public:
    TSpinEdit(int minValue, int maxValue, QWidget* parent);

    int MinValue() const { return min_; }
    int MaxValue() const { return max_; }
    int Value() const;
    // Shows the number; a text equal to the one shown changes nothing.
    void SetValue(int value);
    QString Text() const;
    // Replaces an out-of-range value by the nearest bound, as losing the
    // focus does.
    void ClampToRange();

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;

signals:
    // Every change of the text, typed or set.
    void Change();

protected:
    StepEnabled stepEnabled() const override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int min_;
    int max_;
};

}  // namespace brikkon
