#pragma once

#include <QDialog>

#include <array>
#include <functional>

class QButtonGroup;
class QGroupBox;
class QLabel;

namespace brikkon {

class DialogButtonRow;
class MessageTable;
class TScoresAll;

// The best-scores table, one variant at a time, with a reset of the variant
// shown. It keeps no copy of the table: every ShowVariant reads it anew.
// OK (or Enter) closes it; Escape does nothing, since neither button cancels.
class TScoresDlg2 : public QDialog {
    Q_OBJECT

public:
    // Opens on tetrisType, the variant chosen for play.
    TScoresDlg2(QWidget* owner, TScoresAll& scores, int tetrisType, const MessageTable& messages);

    // Shows the dialog modally, centred over owner.
    static void ShowCentred(QWidget* owner, TScoresAll& scores, int tetrisType, const MessageTable& messages);

    // Fills the five lines, the heading and the selected item with variant v (0..6).
    void ShowVariant(int v);

    // Asks "Are you sure?" before a reset; true means go ahead. Set to the
    // program's message box; tests answer it themselves.
    std::function<bool()> ConfirmReset;

private:
    void FormCreate(int tetrisType);
    QGroupBox* MakeVariantGroup();
    QGroupBox* MakeScoreGroup();
    void TetrisTypeRGClick(int index);
    void CancelBtnClick(); // the Reset button

    TScoresAll& Scores;
    const MessageTable& Messages;
    QButtonGroup* TetrisTypeRG = nullptr;
    QLabel* TetrisTypeLbl = nullptr;
    std::array<QLabel*, 5> Name{};
    std::array<QLabel*, 5> Score{};
    DialogButtonRow* Buttons = nullptr;
};

} // namespace brikkon
