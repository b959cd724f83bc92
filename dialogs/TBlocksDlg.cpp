/*
 * Offers the block sets as radio buttons beside six example cells. A click writes the set to
 * options_ at once and redraws the cells from images_; CancelBtnClick writes back the set noted at
 * opening, while OKBtnClick only tells a running game about a changed one. The button's index
 * serves as the set number throughout.
 */
#include "dialogs/TBlocksDlg.h"

#include "app/BlockImageList.h"
#include "app/DialogButtonRow.h"
#include "app/DialogStyle.h"
#include "app/TOptions.h"
#include "core/Variant.h"
#include "dialogs/TRadioGroup.h"
#include "lang/MessageTable.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace brikkon {
namespace {

// The cells' places inside the example group.
constexpr std::array<QPoint, 6> CellPlaces{{{80, 32}, {48, 64}, {112, 64}, {16, 96}, {80, 96}, {144, 96}}};
// The places above form a pyramid of one, two and three cells. The last starts at 144, 96, which
// leaves 48 pixels to the right and bottom edges.
constexpr QSize ExampleSize(192, 144);

}  // namespace

// The options and images are kept by reference and must outlive the dialog; the game's part is
// moved in and belongs to it.
TBlocksDlg::TBlocksDlg(QWidget* owner, const MessageTable& messages, TOptions& options,
                       const BlockImageList& images, TBlocksDlgGame game)
    : QDialog(owner)
    , options_(options)
    , images_(images)
    , game_(std::move(game))
{
    FormCreate(messages);
}

void TBlocksDlg::FormCreate(const MessageTable& messages)
{
    const QString title = StripAmpersands(messages[MessageId::BlockSet]);
    ApplyDialogStyle(*this, title);

    // The item texts are the sets' own names and are never translated.
    RadioGroup1 = new TRadioGroup(title,
                                  {u"Blocks"_s, u"Planes"_s, u"Kinetics"_s, u"Dice"_s, u"Wild"_s, u"Numerals"_s,
                                   u"Plasma"_s, u"Misc"_s},
                                  this);
    RadioGroup1->setObjectName(u"RadioGroup1"_s);
    GroupBox1 = new QGroupBox(messages[MessageId::Example], this);
    GroupBox1->setObjectName(u"GroupBox1"_s);
    GroupBox1->setFixedSize(ExampleSize);
    PaintWhite(*GroupBox1);
    for (std::size_t k = 0; k < Images.size(); ++k) {
        Images[k] = new QLabel(GroupBox1);
        Images[k]->setObjectName(u"Image%1"_s.arg(k + 1));
        // The cells have no layout. Their places are fixed coordinates inside the group, which is
        // why the group has a fixed size.
        Images[k]->setGeometry(QRect(CellPlaces[k], QSize(CellSize, CellSize)));
    }

    auto* groups = new QHBoxLayout;
    groups->setSpacing(10);
    groups->addWidget(RadioGroup1, 1);
    groups->addWidget(GroupBox1, 0, Qt::AlignTop);
    auto* layout = MakeDialogFrame(*this);
    layout->addLayout(groups);
    layout->addWidget(DialogButtonRow::OkCancel(
        this, messages, [this] { OKBtnClick(); }, [this] { CancelBtnClick(); }));

    // In Color Tetris the colours of the well are the pictures: they may
    // not change under a running game.
    if (Traits(VariantFromNumber(options_.TetrisType)).Colors)
        RadioGroup1->setEnabled(!game_.Playing);

    // Noted before a click can change the option, since OKBtnClick compares with it and
    // CancelBtnClick restores it.
    setAtOpening_ = options_.SetOfBlocks;
    connect(RadioGroup1, &TRadioGroup::Click, this, [this](int index) { RadioGroup1Click(index); });
    RadioGroup1->SetItemIndex(setAtOpening_);
    // Fills the cells for the opening set without relying on a click.
    RefreshExamples();
}

void TBlocksDlg::RadioGroup1Click(int index)
{
    // The index is the place in the list of names, so Kinetics is stored as 2. Reordering the
    // names would change what a stored number means.
    options_.SetBlockSet(static_cast<std::uint8_t>(index));
    RefreshExamples();
}

// Cell k shows picture k - 1 of the image list: for "Misc", picture 1 of
// the first six sets.
void TBlocksDlg::RefreshExamples()
{
    const qreal ratio = devicePixelRatio();
    // The pictures are requested in device pixels: at a ratio of 2 each side has twice CellSize.
    const QSize pixels = QSize(CellSize, CellSize) * ratio;
    for (std::size_t k = 0; k < Images.size(); ++k) {
        QPixmap picture = images_.Picture(static_cast<int>(k), pixels);
        // Without the ratio on the pixmap, such a picture would be drawn at twice its intended
        // size and cut off by the label.
        picture.setDevicePixelRatio(ratio);
        Images[k]->setPixmap(picture);
    }
}

void TBlocksDlg::OKBtnClick()
{
    // The set itself was already applied by the clicks. Going to another set and back counts as no
    // change, and PrepareNextFigure may be unset, hence the test before the call.
    if (options_.SetOfBlocks != setAtOpening_ && game_.Playing && game_.PrepareNextFigure)
        game_.PrepareNextFigure();
}

void TBlocksDlg::CancelBtnClick()
{
    // Goes through SetBlockSet, as a click does, instead of assigning the field.
    options_.SetBlockSet(setAtOpening_);
}

}  // namespace brikkon
