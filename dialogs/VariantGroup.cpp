/*
 * Builds and drives the radio buttons for choosing a variant. The button ids in the QButtonGroup
 * are the variant numbers, so filling, checking and reading back agree without a lookup table.
 */
#include "dialogs/VariantGroup.h"

#include "app/DialogStyle.h"
#include "core/Variant.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace brikkon {

QGroupBox* MakeVariantGroup(QWidget* parent, const QString& title, QButtonGroup& buttons)
{
    auto* group = new QGroupBox(title, parent);
    group->setObjectName(QStringLiteral("TetrisTypeRG"));
    PaintWhite(*group);
    auto* column = new QVBoxLayout(group);
    column->setSpacing(4);
    for (int i = 0; i < VariantCount; ++i) {
        auto* item = new QRadioButton(QLatin1StringView(Traits(VariantFromNumber(i)).Caption), group);
        buttons.addButton(item, i);
        column->addWidget(item);
    }
    column->addStretch();
    return group;
}

void ChooseVariant(QWidget& dialog, QButtonGroup& buttons, int variant)
{
    // The number must be an id MakeVariantGroup gave out, 0 to VariantCount - 1: QButtonGroup
    // returns null for any other, and the next line dereferences it.
    QAbstractButton* item = buttons.button(variant);
    item->setChecked(true);
    if (!dialog.focusWidget() || qobject_cast<QRadioButton*>(dialog.focusWidget()))
        item->setFocus();
}

Variant ChosenVariant(const QButtonGroup& buttons)
{
    return VariantFromNumber(buttons.checkedId());
}

}  // namespace brikkon
