#pragma once

#include <QDialog>

#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;

namespace brikkon {

class DialogButtonRow;
class MessageTable;
class TBitBtnWithColor;
class TOptions;
class TSpinEdit;

// The band of row counts that belongs to a column count (4..20): up to the
// integer part of 2.4 x columns, from one above the band of one column
// fewer (from 1 for 4 columns). The bands cover 1..48 without a gap.
int RowBandTop(int columns);
int RowBandBottom(int columns);
// The column count whose band holds rows (1..48).
int ColumnsForRows(int rows);

// What the dialog reads and changes beyond the options.
struct TDimDlgHost {
    int RowCount = 24;     // the well as it is now
    int ColCount = 10;
    bool Playing = false;  // a game is in progress
    // The well takes this size for the next game.
    std::function<void(int rows, int cols)> SetWellSize;
    // The warning that the window size needs a restart.
    std::function<void(const QString& text)> ShowRestartNote;
    // Ends the program the normal way, saving every setting.
    std::function<void()> EndProgram;
};

// The window size (one of four, from the next start) and the size of the
// well, whose rows and columns are tied by one fixed table: every pair the
// dialog produces is a pair of that table. OK needs a game not in progress.
// Apply stores the window size and ends the program.
class TDimDlg : public QDialog {
    Q_OBJECT

public:
    TDimDlg(QWidget* owner, const MessageTable& messages, TOptions& options, TDimDlgHost host);

    QGroupBox* GroupBox1 = nullptr;
    QComboBox* ComboBox = nullptr;
    TBitBtnWithColor* ApplyBtn = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLabel* Label2 = nullptr;
    TSpinEdit* SpinEdit2 = nullptr;  // columns
    QLabel* Label1 = nullptr;
    TSpinEdit* SpinEdit1 = nullptr;  // rows
    DialogButtonRow* Buttons = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate(const MessageTable& messages);
    QGroupBox* MakeWindowGroup(const MessageTable& messages);
    QGroupBox* MakeWellGroup(const MessageTable& messages);
    void SpinEdit2Change();
    void SpinEdit1Change();
    void ComboBoxChange();
    void ApplyBtnClick();
    void OKBtnClick();
    bool FormKeyDown(int key);

    TOptions& options_;
    TDimDlgHost host_;
    QString restartNote_;
};

}  // namespace brikkon
