/*
 * These tests check the table that ties well rows to columns and drive a dimensions dialog whose
 * surroundings are replaced by recorders. The fixture turns its fields into a TDimDlgHost, so a
 * test sets the fields first, then calls Open, then acts on the boxes and buttons. Results are
 * read back from three places: the boxes themselves, the shared options object, and the lists that
 * the host callbacks fill. Enter and the Apply button are separate paths: the first stores the
 * well size and window size together, the second stores just the window size and ends the program.
 */
#include "dialogs/TDimDlg.h"

#include "app/DialogButtonRow.h"
#include "app/TOptions.h"
#include "components/TBitBtnWithColor.h"
#include "dialogs/TSpinEdit.h"
#include "lang/MessageTable.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace brikkon {
namespace {

// The bands join without a gap from row 1 to row 48, so a row count belongs to exactly one column
// count. The inner loop also checks the rows between the ends: for 8 columns, rows 17, 18 and 19
// must all map back to 8.
TEST(WellSizeTable, EveryColumnCountOwnsItsBandOfRows)
{
    // Columns, first and last row of the band.
    const int table[][3] = {{4, 1, 9},    {5, 10, 12},  {6, 13, 14},  {7, 15, 16},  {8, 17, 19},  {9, 20, 21},
                            {10, 22, 24}, {11, 25, 26}, {12, 27, 28}, {13, 29, 31}, {14, 32, 33}, {15, 34, 36},
                            {16, 37, 38}, {17, 39, 40}, {18, 41, 43}, {19, 44, 45}, {20, 46, 48}};
    for (const auto& [columns, first, last] : table) {
        EXPECT_EQ(RowBandBottom(columns), first) << columns << " columns";
        EXPECT_EQ(RowBandTop(columns), last) << columns << " columns";
        for (int rows = first; rows <= last; ++rows)
            EXPECT_EQ(ColumnsForRows(rows), columns) << rows << " rows";
    }
}

class DimensionsDialog : public ::testing::Test {
protected:
    // Row count, column count and the playing flag are copied into the host here, so changing the
    // fields afterwards does not reach a dialog that is already open. The callbacks capture the
    // fixture and write into its lists. The options object is shared with the dialog, which is how
    // tests see what was stored.
    std::unique_ptr<TDimDlg> Open()
    {
        TDimDlgHost host;
        host.RowCount = rowCount;
        host.ColCount = colCount;
        host.Playing = playing;
        host.SetWellSize = [this](int rows, int cols) { wellSizes.emplace_back(rows, cols); };
        host.ShowRestartNote = [this](const QString& text) { notes << text; };
        host.EndProgram = [this] { ++endings; };
        return std::make_unique<TDimDlg>(nullptr, messages, options, std::move(host));
    }
    // Writes into the inner line edit instead of calling SetValue, so the box can hold text that
    // is out of range or no number, as it can while a user types.
    static void Type(TSpinEdit& box, const QString& text) { box.findChild<QLineEdit*>()->setText(text); }
    // The event is sent straight to the box, so leaving it can be tested without a visible window
    // that really owns the focus.
    static void LeaveBox(TSpinEdit& box)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(&box, &out);
    }
    static void Press(QWidget& widget, int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&widget, &press);
    }
    // The pair is rows first, then columns, the same order as in SetWellSize.
    static std::pair<int, int> Shown(const TDimDlg& dialog)
    {
        return {dialog.SpinEdit1->Value(), dialog.SpinEdit2->Value()};
    }

    MessageTable messages;
    TOptions options;
    int rowCount = 24;
    int colCount = 10;
    bool playing = false;
    std::vector<std::pair<int, int>> wellSizes;
    QStringList notes;
    int endings = 0;
};

TEST_F(DimensionsDialog, CaptionsShowTheRangesAndTheWindowSizes)
{
    messages.set(MessageId::Columns, u"&Spalten"_s);
    const auto dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), u"Dimensions"_s);
    EXPECT_EQ(dialog->Label2->text(), u"&Spalten (4-20):"_s);
    EXPECT_EQ(dialog->Label1->text(), u"&Rows (1-48):"_s);
    EXPECT_EQ(dialog->Label2->buddy(), dialog->SpinEdit2);
    ASSERT_EQ(dialog->ComboBox->count(), 4);
    EXPECT_EQ(dialog->ComboBox->itemText(0), u"Small (640x480)"_s);
    EXPECT_EQ(dialog->ComboBox->itemText(2), u"Large (960x720)"_s);
    EXPECT_EQ(dialog->ComboBox->itemText(3), u"Full screen"_s);
    EXPECT_EQ(dialog->ApplyBtn->text(), u"Apply"_s);
    EXPECT_EQ(dialog->ApplyBtn->Color(), QColor(166, 202, 240));
    EXPECT_EQ(dialog->ApplyBtn->Kind(), TBitBtnWithColorKind::bkCustom);
}

TEST_F(DimensionsDialog, OpensWithTheWellAsItIsAndMendsAPairOutsideTheTable)
{
    // 24 rows lie in the band 22 to 24 of 10 columns, so the pair is shown unchanged.
    EXPECT_EQ(Shown(*Open()), std::make_pair(24, 10));
    rowCount = 48;  // a loaded game's well, not from this dialog
    EXPECT_EQ(Shown(*Open()), std::make_pair(24, 10)) << "the columns kept, the rows the top of their band";
    // 9 rows is the top of the band of 4 columns, so this valid pair must come through untouched.
    rowCount = 9;
    colCount = 4;
    EXPECT_EQ(Shown(*Open()), std::make_pair(9, 4));
}

TEST_F(DimensionsDialog, RowsAndColumnsFollowEachOtherThroughTheTable)
{
    const auto dialog = Open();
    struct Step {
        TSpinEdit* box;
        int value;
        std::pair<int, int> rowsAndColumns;
    };
    TSpinEdit* rows = dialog->SpinEdit1;
    TSpinEdit* columns = dialog->SpinEdit2;
    // The steps share one dialog, so each starts from the pair the previous one left. Setting
    // columns moves the rows to the top of the band: 4 columns give 9 rows. Setting rows selects
    // the columns of their band: 10 rows give 5 columns. Going from 48 to 46 rows stays inside the
    // band 46 to 48 and keeps 20 columns.
    const Step steps[] = {{columns, 4, {9, 4}},   {rows, 10, {10, 5}},  {columns, 20, {48, 20}},
                          {rows, 46, {46, 20}},   {rows, 1, {1, 4}},    {rows, 48, {48, 20}},
                          {columns, 19, {45, 19}}, {rows, 44, {44, 19}}, {columns, 18, {43, 18}}};
    for (const Step& step : steps) {
        step.box->SetValue(step.value);
        EXPECT_EQ(Shown(*dialog), step.rowsAndColumns) << step.box->objectName().toStdString() << " := " << step.value;
    }
}

TEST_F(DimensionsDialog, ATypedValueOutsideTheRangeWaitsForTheFocusToLeave)
{
    const auto dialog = Open();
    // While the box is being edited, the 3 is reported as it stands and the rows stay at 24.
    // Leaving the box raises it to the minimum of 4, and then the rows follow to 9, the top of
    // that band.
    Type(*dialog->SpinEdit2, u"3"_s);
    EXPECT_EQ(dialog->SpinEdit2->Text(), u"3"_s);
    EXPECT_EQ(Shown(*dialog), std::make_pair(24, 3));
    LeaveBox(*dialog->SpinEdit2);
    EXPECT_EQ(Shown(*dialog), std::make_pair(9, 4));

    Type(*dialog->SpinEdit1, u""_s);
    EXPECT_EQ(dialog->SpinEdit1->Value(), 1) << "no number reads as the minimum";
}

TEST_F(DimensionsDialog, EnterStoresTheClampedPairOfTheTable)
{
    // A start value different from the item chosen below is needed, or the check of the stored
    // window size would prove nothing.
    options.WindowSize = 1;
    const auto dialog = Open();
    dialog->ComboBox->setCurrentIndex(2);
    // Focus never leaves the box here, so Enter itself has to clamp 60 to 48 and look up the 20
    // columns before storing.
    Type(*dialog->SpinEdit1, u"60"_s);
    Press(*dialog->SpinEdit1, Qt::Key_Return);
    EXPECT_EQ(dialog->result(), mrOk);
    EXPECT_EQ(options.Rows, 48);
    EXPECT_EQ(options.Columns, 20);
    EXPECT_EQ(options.WindowSize, 2) << "stored silently, for the next start";
    // One entry means that the host was told the new size exactly once, with the clamped pair.
    EXPECT_EQ(wellSizes, (std::vector<std::pair<int, int>>{{48, 20}}));
    EXPECT_TRUE(notes.isEmpty());
    EXPECT_EQ(endings, 0);
}

TEST_F(DimensionsDialog, DuringAGameOkIsDisabledEnterDoesNothingAndEscapeWritesNothing)
{
    playing = true;
    const auto dialog = Open();
    dialog->show();
    EXPECT_FALSE(dialog->Buttons->First()->isEnabled());
    // The boxes can still be changed during a game. This edit gives the later checks something
    // that would show up if Enter or Escape stored it.
    dialog->SpinEdit2->SetValue(6);
    Press(*dialog->SpinEdit1, Qt::Key_Enter);
    EXPECT_TRUE(dialog->isVisible());
    Press(*dialog->ComboBox, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), mrCancel);
    EXPECT_TRUE(wellSizes.empty());
    // The options were never set in this test, so 24 and 10 are their defaults, still in place.
    EXPECT_EQ(options.Rows, 24);
    EXPECT_EQ(options.Columns, 10);
}

TEST_F(DimensionsDialog, ApplyFollowsTheChoiceOfAnotherWindowSize)
{
    options.WindowSize = 1;
    const auto dialog = Open();
    EXPECT_FALSE(dialog->ApplyBtn->isEnabled());
    // Going back to item 1 must disable the button again: what counts is the difference from the
    // stored window size, not whether the list was touched.
    for (const auto& [index, enabled] : {std::pair{1, false}, {3, true}, {1, false}, {0, true}}) {
        dialog->ComboBox->setCurrentIndex(index);
        EXPECT_EQ(dialog->ApplyBtn->isEnabled(), enabled) << "item " << index;
    }
}

TEST_F(DimensionsDialog, ApplyStoresTheWindowSizeShowsTheRestartNoteAndEndsTheProgram)
{
    options.WindowSize = 1;
    const auto dialog = Open();
    dialog->show();
    dialog->ComboBox->setCurrentIndex(3);
    // Changes the well as well, so that the checks at the end can show this edit being dropped.
    dialog->SpinEdit2->SetValue(15);
    dialog->ApplyBtn->click();
    EXPECT_EQ(options.WindowSize, 3);
    EXPECT_FALSE(dialog->ApplyBtn->isEnabled());
    ASSERT_EQ(notes.size(), 1);
    // The placeholder in the note is filled with the application name, so the expected text is
    // built from the same source.
    EXPECT_EQ(notes[0], u"Note that a restart of %1 is required for the changes to take effect."_s.arg(
                            QApplication::applicationName()));
    EXPECT_EQ(endings, 1);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(wellSizes.empty()) << "rows and columns are not applied on this path";
    EXPECT_EQ(options.Columns, 10);
}

}  // namespace
}  // namespace brikkon
