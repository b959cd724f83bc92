#pragma once

#include "core/Variant.h"

class QButtonGroup;
class QGroupBox;
class QString;
class QWidget;

namespace brikkon {

// The variants as a white group of radio buttons under `title`, each
// button's id its variant's number; `buttons` takes them.
QGroupBox* MakeVariantGroup(QWidget* parent, const QString& title, QButtonGroup& buttons);

// Checks the variant's button. As in a radio group, the chosen button holds
// the group's focus unless another control has it: the arrow keys choose
// from there and the group's access key returns there.
void ChooseVariant(QWidget& dialog, QButtonGroup& buttons, int variant);
// The variant whose button is checked.
Variant ChosenVariant(const QButtonGroup& buttons);

}  // namespace brikkon
