/*
 * Lets the player choose a window size and the size of the well, and writes both to the options.
 * The two spin boxes are coupled through bands: a column count owns a run of row counts, and the
 * change handlers move the other box when the pair leaves its band. The window size also has its
 * own way out through Apply, which stores it and ends the program, while OK stores all three
 * values and passes the well size to the host. Key presses in the controls go through the dialog
 * first, where Enter and Escape stand for the two buttons.
 */
#include "dialogs/TDimDlg.h"

#include "app/DialogButtonRow.h"
#include "app/DialogStyle.h"
#include "app/TOptions.h"
#include "components/TBitBtnWithColor.h"
#include "core/WellLimits.h"
#include "dialogs/TSpinEdit.h"
#include "lang/MessageTable.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace brikkon {
namespace {

constexpr int ApplyDesignWidth = 75;
// 15780518 is 0xF0CAA6, the same colour with blue in the high byte and red in the low one.
const QColor SkyBlue(166, 202, 240);  // 15780518

// The range a field takes, after its caption: " (4-20):".
QString RangeText(int lowest, int highest)
{
    return u" (%1-%2):"_s.arg(lowest).arg(highest);
}

}  // namespace

// Integer division rounds down, so 4 columns give 48 / 5 = 9 rows, 10 give 24 and 20 give 48.
int RowBandTop(int columns)
{
    return columns * 12 / 5;  // the integer part of 2.4 x columns
}

// For 10 columns this is 21 + 1 = 22, making the band 22 to 24. The smallest column count has no
// band below it to start from.
int RowBandBottom(int columns)
{
    return columns == WellLimits::MinCols ? WellLimits::MinRows : RowBandTop(columns - 1) + 1;
}

// Walks up the band tops until one reaches rows: for 23 it passes 9, 12, 14, 16, 19 and 21 and
// stops at 24, which is 10 columns. Rows above the highest band end at the largest column count.
int ColumnsForRows(int rows)
{
    int columns = WellLimits::MinCols;
    while (columns < WellLimits::MaxCols && RowBandTop(columns) < rows)
        ++columns;
    return columns;
}

TDimDlg::TDimDlg(QWidget* owner, const MessageTable& messages, TOptions& options, TDimDlgHost host)
    : QDialog(owner)
    , options_(options)
    , host_(std::move(host))
{
    FormCreate(messages);
}

void TDimDlg::FormCreate(const MessageTable& messages)
{
    ApplyDialogStyle(*this, StripAmpersands(messages[MessageId::Dimensions]));
    restartNote_ = messages[MessageId::RestartNote];

    auto* layout = MakeDialogFrame(*this, 10);
    layout->addWidget(MakeWindowGroup(messages));
    layout->addWidget(MakeWellGroup(messages));
    layout->addSpacing(2);
    Buttons = DialogButtonRow::OkCancel(this, messages, [this] { OKBtnClick(); });
    layout->addWidget(Buttons);

    Buttons->First()->setEnabled(!host_.Playing);

    // The handlers are connected before the values go in, so a Change raised by these calls is
    // already coupled. The columns are set last and so have the final word on a pair outside the
    // bands.
    connect(SpinEdit2, &TSpinEdit::Change, this, &TDimDlg::SpinEdit2Change);
    connect(SpinEdit1, &TSpinEdit::Change, this, &TDimDlg::SpinEdit1Change);
    SpinEdit1->SetValue(host_.RowCount);
    SpinEdit2->SetValue(host_.ColCount);

    // Set before the connection, so opening the dialog does not run ComboBoxChange.
    ComboBox->setCurrentIndex(options_.WindowSize);
    connect(ComboBox, &QComboBox::currentIndexChanged, this, &TDimDlg::ComboBoxChange);

    // The dialog sees Enter and Escape before its controls do.
    for (QWidget* control : findChildren<QWidget*>())
        control->installEventFilter(this);
}

QGroupBox* TDimDlg::MakeWindowGroup(const MessageTable& messages)
{
    GroupBox1 = new QGroupBox(messages[MessageId::WindowSize], this);
    GroupBox1->setObjectName(u"GroupBox1"_s);
    PaintWhite(*GroupBox1);
    ComboBox = new QComboBox(GroupBox1);
    ComboBox->setObjectName(u"ComboBox"_s);
    // The position in this list is the number kept in WindowSize, 0 for the small size up to 3 for
    // full screen. Reordering the items would change what a stored setting means.
    ComboBox->addItems({messages[MessageId::SmallSize] + u" (640x480)"_s,
                        messages[MessageId::MediumSize] + u" (800x600)"_s,
                        messages[MessageId::LargeSize] + u" (960x720)"_s, messages[MessageId::FullScreen]});

    ApplyBtn = new TBitBtnWithColor(GroupBox1);
    ApplyBtn->setObjectName(u"ApplyBtn"_s);
    ApplyBtn->SetColor(SkyBlue);
    ApplyBtn->setText(messages[MessageId::Apply]);
    ApplyBtn->setEnabled(false);
    ApplyBtn->OnClick = [this] { ApplyBtnClick(); };
    // A longer translation widens the button to the left, at the list's cost.
    const int textWidth = ApplyBtn->fontMetrics().horizontalAdvance(StripAmpersands(ApplyBtn->text()));
    // A text 40 pixels wide keeps the design width of 75, one of 60 gives 90.
    ApplyBtn->setFixedSize(std::max(textWidth + 30, ApplyDesignWidth), DialogButtonRow::ButtonHeight - 4);

    auto* row = new QHBoxLayout(GroupBox1);
    row->setSpacing(8);
    row->addWidget(ComboBox, 1);
    row->addWidget(ApplyBtn);
    GroupBox1->setMinimumWidth(260);
    return GroupBox1;
}

// The two label and box pairs form one block centred in the group: the
// boxes share their left edge and each label ends 9 pixels before its box.
QGroupBox* TDimDlg::MakeWellGroup(const MessageTable& messages)
{
    GroupBox2 = new QGroupBox(messages[MessageId::PlayingArea], this);
    GroupBox2->setObjectName(u"GroupBox2"_s);
    PaintWhite(*GroupBox2);
    // The default tab order in Qt follows creation, so the columns box is made first to match its
    // place in the upper line.
    SpinEdit2 = new TSpinEdit(WellLimits::MinCols, WellLimits::MaxCols, GroupBox2);
    SpinEdit2->setObjectName(u"SpinEdit2"_s);
    SpinEdit1 = new TSpinEdit(WellLimits::MinRows, WellLimits::MaxRows, GroupBox2);
    SpinEdit1->setObjectName(u"SpinEdit1"_s);
    Label2 = new QLabel(messages[MessageId::Columns] + RangeText(WellLimits::MinCols, WellLimits::MaxCols), GroupBox2);
    Label2->setObjectName(u"Label2"_s);
    Label2->setBuddy(SpinEdit2);
    Label1 = new QLabel(messages[MessageId::Rows] + RangeText(WellLimits::MinRows, WellLimits::MaxRows), GroupBox2);
    Label1->setObjectName(u"Label1"_s);
    Label1->setBuddy(SpinEdit1);

    auto* grid = new QGridLayout(GroupBox2);
    grid->setHorizontalSpacing(9);
    grid->setVerticalSpacing(8);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(3, 1);
    grid->addWidget(Label2, 0, 1, Qt::AlignRight);
    grid->addWidget(SpinEdit2, 0, 2);
    grid->addWidget(Label1, 1, 1, Qt::AlignRight);
    grid->addWidget(SpinEdit1, 1, 2);
    const int spinWidth = SpinEdit1->fontMetrics().horizontalAdvance(u"0000"_s) + 32;
    SpinEdit1->setFixedWidth(spinWidth);
    SpinEdit2->setFixedWidth(spinWidth);
    return GroupBox2;
}

// Rows that already fit the new column count stay. Others jump to the top of its band: going from
// 10 to 12 columns turns 24 rows into 28. ColumnsForRows(28) is 12 again, so the two handlers
// agree and do not chase each other.
void TDimDlg::SpinEdit2Change()
{
    const int columns = SpinEdit2->Value();
    const int rows = SpinEdit1->Value();
    // A value outside the limits, such as a half-typed 1, has no band and must not move the rows.
    if (columns < WellLimits::MinCols || columns > WellLimits::MaxCols)
        return;
    if (rows < RowBandBottom(columns) || rows > RowBandTop(columns))
        SpinEdit1->SetValue(RowBandTop(columns));
}

// The column count found here has rows in its band, so SpinEdit2Change then leaves the rows as
// entered.
void TDimDlg::SpinEdit1Change()
{
    const int rows = SpinEdit1->Value();
    if (rows < WellLimits::MinRows || rows > WellLimits::MaxRows)
        return;
    SpinEdit2->SetValue(ColumnsForRows(rows));
}

void TDimDlg::ComboBoxChange()
{
    ApplyBtn->setEnabled(ComboBox->currentIndex() != options_.WindowSize);
}

void TDimDlg::ApplyBtnClick()
{
    // Stored before EndProgram runs, since that call saves the settings. The well size in the spin
    // boxes is not stored on this path.
    options_.WindowSize = static_cast<std::uint8_t>(ComboBox->currentIndex());
    ApplyBtn->setEnabled(false);
    QString note = restartNote_;
    note.replace(u"%s"_s, QApplication::applicationName());
    if (host_.ShowRestartNote)
        host_.ShowRestartNote(note);
    if (host_.EndProgram)
        host_.EndProgram();
    reject();
}

void TDimDlg::OKBtnClick()
{
    // Clamped the way losing the focus clamps, so the coupling follows.
    SpinEdit2->ClampToRange();
    SpinEdit1->ClampToRange();
    // Read only after both clamps, because clamping one box can move the other.
    const int rows = SpinEdit1->Value();
    const int columns = SpinEdit2->Value();
    options_.Rows = static_cast<std::uint16_t>(rows);
    options_.Columns = static_cast<std::uint16_t>(columns);
    // A window size picked without Apply is kept here too, with no restart note and no end of the
    // program.
    options_.WindowSize = static_cast<std::uint8_t>(ComboBox->currentIndex());
    if (host_.SetWellSize)
        host_.SetWellSize(rows, columns);
}

// Returns true when the key is used up. Enter counts as used even while OK is disabled, so during
// a game it does nothing, and with the focus on Apply it presses OK instead of Apply.
bool TDimDlg::FormKeyDown(int key)
{
    if (key == Qt::Key_Escape) {
        Buttons->Second()->click();
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (Buttons->First()->isEnabled())
            Buttons->First()->click();
        return true;
    }
    return false;
}

bool TDimDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && FormKeyDown(static_cast<QKeyEvent*>(event)->key()))
        return true;
    return QDialog::eventFilter(watched, event);
}

}  // namespace brikkon
