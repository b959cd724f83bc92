/*
 * Edits the background settings in options_ by two routes. Borders and label colours are written
 * as soon as their controls change, with the values at opening kept for CancelBtnClick; picture,
 * skin and random skin are read from the controls in OKBtnClick. The type list drives the hidden
 * CheckBox1, whose toggled signal enables the path box and its button. FormCreate builds both
 * groups before it loads the options, and keeps the colour lists disabled meanwhile.
 */
#include "dialogs/TBackgroundDlg.h"

#include "app/DialogButtonRow.h"
#include "app/DialogStyle.h"
#include "app/PlayerMessages.h"
#include "app/SettingColor.h"
#include "app/SkinList.h"
#include "app/TOptions.h"
#include "dialogs/ColorComboBox.h"
#include "dialogs/OpenPictureDialog.h"
#include "dialogs/QuoteFreeEdit.h"
#include "lang/MessageTable.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace brikkon {
namespace {

// The first two entries of the type list; the skins follow.
constexpr int ExternalItem = 0;
// These row numbers must match the order in which PictureGroup adds the two texts.
constexpr int DefaultItem = 1;
// A row less this number is the index into skins_: row 4 stands for skins_[2].
constexpr int FirstSkinItem = 2;

QToolButton* BrowseButton(QWidget* parent, const QString& hint)
{
    auto* button = new QToolButton(parent);
    button->setText(u"..."_s);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    return button;
}

}  // namespace

// The options, messages and boxes are kept by reference and must outlive the dialog; the list of
// skins is copied.
TBackgroundDlg::TBackgroundDlg(QWidget* owner, const MessageTable& messages, TOptions& options,
                               const QStringList& skins, PlayerMessages& boxes)
    : QDialog(owner)
    , options_(options)
    , skins_(skins)
    , boxes_(boxes)
    , messages_(messages)
{
    // The title is captured by value. Both functions are looked up at the moment of a click, so
    // they can be replaced once the dialog is constructed.
    ChooseFile = [title = messages[MessageId::ChooseBackground]](QWidget* parent, const QString& current) {
        return ChoosePicture(parent, title, current);
    };
    ChooseColor = [](QWidget* parent, const QColor& current) { return QColorDialog::getColor(current, parent); };
    FormCreate(messages);
}

QWidget* TBackgroundDlg::PictureGroup(const MessageTable& messages)
{
    auto* group = new QGroupBox(this);
    PaintWhite(*group);
    RandomSkinCB = new QCheckBox(messages[MessageId::RandomSkin], group);
    Label2 = new QLabel(messages[MessageId::BackgroundType], group);
    SkinsCB = new QComboBox(group);
    SkinsCB->addItems({messages[MessageId::UseExternalBackground], messages[MessageId::DefaultBackground]});
    Label2->setBuddy(SkinsCB);
    Label1 = new QLabel(messages[MessageId::BackgroundFile], group);
    Edit1 = new QLineEdit(group);
    Edit1->setMinimumWidth(280);
    KeepQuotesOut(*Edit1);
    Label1->setBuddy(Edit1);
    BrowseBtn = BrowseButton(group, messages[MessageId::ChooseBackground]);
    CheckBox1 = new QCheckBox(messages[MessageId::UseExternalBackground], group);
    // Checked before its signal is connected, which agrees with the path box and button starting
    // out enabled.
    CheckBox1->setChecked(true);
    CheckBox1->hide();

    auto* grid = new QGridLayout(group);
    grid->addWidget(RandomSkinCB, 0, 0, 1, 2);
    grid->addWidget(Label2, 1, 0, 1, 2);
    grid->addWidget(SkinsCB, 2, 0, 1, 2);
    grid->addWidget(Label1, 3, 0, 1, 2);
    grid->addWidget(Edit1, 4, 0);
    grid->addWidget(BrowseBtn, 4, 1);

    // Qt emits activated only for the user's choice, not for setCurrentIndex. FormCreate can
    // therefore select a skin without SkinsCBChange replacing the stored path in Edit1.
    connect(SkinsCB, &QComboBox::activated, this, &TBackgroundDlg::SkinsCBChange);
    // Unlike activated, toggled also follows changes made by code, so each setChecked that alters
    // the box updates the path controls too.
    connect(CheckBox1, &QCheckBox::toggled, this, &TBackgroundDlg::CheckBox1Click);
    connect(BrowseBtn, &QToolButton::clicked, this, &TBackgroundDlg::BrowseClick);
    return group;
}

QWidget* TBackgroundDlg::LooksGroup(const MessageTable& messages)
{
    auto* group = new QGroupBox(this);
    PaintWhite(*group);
    chkShowBorders = new QCheckBox(messages[MessageId::ShowBorders], group);
    lblTextColor = new QLabel(messages[MessageId::TextColor], group);
    ColorComboBox1 = new ColorComboBox(messages, DesignCaptionColor, group);
    MoreColors1 = BrowseButton(group, QString());
    lblScoreColor = new QLabel(messages[MessageId::ScoreColor], group);
    ColorComboBox2 = new ColorComboBox(messages, DesignValueColor, group);
    MoreColors2 = BrowseButton(group, QString());
    // Disabled lists mark the loading phase: the colour handlers ignore changes until FormCreate
    // enables them.
    for (ColorComboBox* list : {ColorComboBox1, ColorComboBox2})
        list->setEnabled(false);

    auto* grid = new QGridLayout(group);
    grid->addWidget(chkShowBorders, 0, 0, 1, 3);
    grid->addWidget(lblTextColor, 1, 0);
    grid->addWidget(ColorComboBox1, 1, 1);
    grid->addWidget(MoreColors1, 1, 2);
    grid->addWidget(lblScoreColor, 2, 0);
    grid->addWidget(ColorComboBox2, 2, 1);
    grid->addWidget(MoreColors2, 2, 2);
    grid->setColumnStretch(1, 1);

    connect(chkShowBorders, &QCheckBox::clicked, this, &TBackgroundDlg::chkShowBordersClick);
    // This signal is emitted for changes made by code as well, which is how a colour set by
    // MoreColorsClick reaches the options.
    connect(ColorComboBox1, &QComboBox::currentIndexChanged, this, &TBackgroundDlg::ColorComboBox1Change);
    connect(ColorComboBox2, &QComboBox::currentIndexChanged, this, &TBackgroundDlg::ColorComboBox2Change);
    connect(MoreColors1, &QToolButton::clicked, this, [this] { MoreColorsClick(*ColorComboBox1); });
    connect(MoreColors2, &QToolButton::clicked, this, [this] { MoreColorsClick(*ColorComboBox2); });
    return group;
}

void TBackgroundDlg::FormCreate(const MessageTable& messages)
{
    ApplyDialogStyle(*this, StripAmpersands(messages[MessageId::Background]));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PictureGroup(messages));
    layout->addWidget(LooksGroup(messages));
    layout->addWidget(DialogButtonRow::OkCancel(this, messages, [this] { OKBtnClick(); },
                                                [this] { CancelBtnClick(); }));
    // Ties the dialog to its size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    RandomSkinCB->setChecked(options_.RandomSkin);
    // The external file is the first assumption; an empty path turns it into the default picture,
    // and a matching skin below overrides either.
    SkinsCB->setCurrentIndex(ExternalItem);
    if (!options_.BackgroundPicture.isEmpty()) {
        Edit1->setText(options_.BackgroundPicture);
    } else {
        CheckBox1->setChecked(false);
        SkinsCB->setCurrentIndex(DefaultItem);
    }
    for (const QString& skin : skins_)
        SkinsCB->addItem(SkinName(skin));
    // The last skin of that name wins; the box keeps the stored path.
    for (int i = FirstSkinItem; i < SkinsCB->count(); ++i) {
        // The option holds a skin's name as the list shows it, not its path, because OKBtnClick
        // stores the current text.
        if (SkinsCB->itemText(i) == options_.Skin) {
            SkinsCB->setCurrentIndex(i);
            CheckBox1->setChecked(false);
        }
    }
    chkShowBorders->setChecked(options_.ShowBorders);
    // setChecked does not emit clicked, so the handler is called by hand.
    chkShowBordersClick();
    ColorComboBox1->SetColor(options_.TextColor);
    ColorComboBox2->SetColor(options_.ScoreColor);

    // These are the raw stored values, not the colours shown: a stored 0 appears as the design
    // colour, yet Cancel must put back 0.
    showBorders_ = options_.ShowBorders;
    textColor_ = options_.TextColor;
    scoreColor_ = options_.ScoreColor;
    // From here on a change of colour is written to the options.
    for (ColorComboBox* list : {ColorComboBox1, ColorComboBox2})
        list->setEnabled(true);
}

// Picking a skin unchecks CheckBox1, which locks the path box, and puts the skin's full path there
// for OKBtnClick to read. Row 3, for example, takes skins_[1]. The default row leaves the old path
// standing in the locked box.
void TBackgroundDlg::SkinsCBChange(int index)
{
    CheckBox1->setChecked(index == ExternalItem);
    if (index >= FirstSkinItem)
        Edit1->setText(skins_[index - FirstSkinItem]);
}

void TBackgroundDlg::CheckBox1Click()
{
    Edit1->setEnabled(CheckBox1->isChecked());
    BrowseBtn->setEnabled(CheckBox1->isChecked());
}

void TBackgroundDlg::chkShowBordersClick()
{
    options_.SetShowBorders(chkShowBorders->isChecked());
}

void TBackgroundDlg::ColorComboBox1Change()
{
    // Without this test, loading a stored 0 would write the design colour over it, since SetColor
    // selects that colour's entry.
    if (ColorComboBox1->isEnabled())
        options_.SetTextColor(ColorComboBox1->Color());
}

void TBackgroundDlg::ColorComboBox2Change()
{
    // The same guard as for the text colour.
    if (ColorComboBox2->isEnabled())
        options_.SetScoreColor(ColorComboBox2->Color());
}

void TBackgroundDlg::MoreColorsClick(ColorComboBox& list)
{
    const QColor chosen = ChooseColor(this, ColorFromSetting(list.Color()));
    // The option is not written here: moving the selection triggers the list's change handler,
    // which does it. Choosing the colour already selected moves nothing.
    if (chosen.isValid())
        list.SetColor(SettingFromColor(chosen));
}

void TBackgroundDlg::BrowseClick()
{
    // Only the path box changes here; the option waits for OK.
    const QString path = ChooseFile(this, Edit1->text());
    if (!path.isEmpty())
        Edit1->setText(path);
}

void TBackgroundDlg::OKBtnClick()
{
    const int index = SkinsCB->currentIndex();
    if (index >= FirstSkinItem)
        options_.Skin = SkinsCB->currentText();
    // CheckBox1 is unchecked for a skin, so the row must be tested as well. Both cases take the
    // path from Edit1; what remains is the default picture, which clears path and skin.
    if (CheckBox1->isChecked() || index >= FirstSkinItem) {
        const QString path = Edit1->text();
        // A missing file or a directory is reported and the stored picture stays as it was.
        if (QFileInfo(path).isFile())
            options_.SetBackgroundPicture(path);
        else
            boxes_.Inform(messages_[MessageId::NoSuchFile]);
    } else {
        options_.SetBackgroundPicture(QString());
        options_.Skin.clear();
    }
    // Reached in every case, even after a path was refused.
    options_.RandomSkin = RandomSkinCB->isChecked();
}

// Three values are enough, because the picture, skin and random skin are not written before OK.
void TBackgroundDlg::CancelBtnClick()
{
    options_.SetShowBorders(showBorders_);
    options_.SetTextColor(textColor_);
    options_.SetScoreColor(scoreColor_);
}

}  // namespace brikkon
