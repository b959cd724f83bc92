#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace brikkon {

// A white group of radio buttons, one of which is the selected item. The
// arrow keys move the selection inside the group, as in any radio group.
class TRadioGroup : public QGroupBox {
    Q_OBJECT

public:
    TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent);

    // -1 while no item is selected.
    int ItemIndex() const;
    // Selects an item; a change of the selection emits Click as a click does.
    void SetItemIndex(int index);
    QRadioButton* Item(int index) const;
    int Count() const;

signals:
    // The selection changed to `index`, by the player or by SetItemIndex.
    void Click(int index);

private:
    QButtonGroup* buttons_;
};

}  // namespace brikkon
