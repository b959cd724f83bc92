/*
 * Builds a column of radio buttons whose ids in the button group are their positions in the item
 * list, so the methods can pass an index straight to the group.
 */
#include "dialogs/TRadioGroup.h"

#include "app/DialogStyle.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace brikkon {

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent)
    , buttons_(new QButtonGroup(this))
{
    PaintWhite(*this);
    auto* column = new QVBoxLayout(this);
    column->setSpacing(4);
    for (int i = 0; i < items.size(); ++i) {
        auto* item = new QRadioButton(items[i], this);
        buttons_->addButton(item, i);
        column->addWidget(item);
    }
    column->addStretch();
    // A move from item 0 to item 2 toggles both buttons; the test lets only the newly checked one
    // emit Click.
    connect(buttons_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            emit Click(id);
    });
}

int TRadioGroup::ItemIndex() const
{
    return buttons_->checkedId();
}

void TRadioGroup::SetItemIndex(int index)
{
    // An index without a button, -1 included, leaves the selection as it is.
    if (QAbstractButton* item = buttons_->button(index))
        item->setChecked(true);
}

QRadioButton* TRadioGroup::Item(int index) const
{
    // The cast holds because the constructor adds only radio buttons; an unknown index gives null.
    return static_cast<QRadioButton*>(buttons_->button(index));
}

int TRadioGroup::Count() const
{
    return static_cast<int>(buttons_->buttons().size());
}

}  // namespace brikkon
