#pragma once

#include <QString>

class QCheckBox;
class QLabel;

namespace brikkon {

// A check box cannot wrap its caption, so a long one goes into a label of
// its own beside the box: word-wrapped, and a click on it toggles the box
// as a click on the caption would. The label is a sibling of the box; the
// caller places it.
QLabel* WrappedCaption(QCheckBox& box, const QString& text);

} // namespace brikkon
