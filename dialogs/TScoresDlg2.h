#pragma once

#include "core/Variant.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>

class QButtonGroup;
class QGroupBox;
class QLabel;

namespace brikkon {

class DialogButtonRow;
class MessageTable;
class TBitBtnWithColor;
class TScoresAll;

// How the dialog reaches the replays kept with the best scores. An entry is
// given by its variant and rank in the table.
struct BestScoreReplays {
    // Whether the entry has a replay to watch.
    std::function<bool(Variant variant, int rank)> HasReplay;
    // Starts watching the entry's replay; called once the dialog has closed.
    std::function<void(Variant variant, int rank)> Watch;
};

// The best-scores table, one variant at a time, with a reset of the variant
// shown and, given the replays, a Watch button on each line. It keeps no
// copy of the table: every ShowVariant reads it anew. OK (or Enter) and
// Escape close it; nothing in it waits to be confirmed.
class TScoresDlg2 : public QDialog {
    Q_OBJECT

public:
    // Opens on tetrisType, the number of the variant chosen for play (a
    // number out of range opens on the first). Without HasReplay the lines
    // have no Watch buttons.
    TScoresDlg2(QWidget* owner, TScoresAll& scores, int tetrisType, const MessageTable& messages,
                BestScoreReplays replays = {});

    // Shows the dialog modally, centred over owner.
    static void ShowCentred(QWidget* owner, TScoresAll& scores, int tetrisType, const MessageTable& messages,
                            BestScoreReplays replays = {});

    // Fills the five lines, the heading and the selected item with variant v.
    void ShowVariant(Variant v);

    // Asks "Are you sure?" before a reset; true means go ahead. Set to the
    // program's message box; tests answer it themselves.
    std::function<bool()> ConfirmReset;

private:
    void FormCreate(int tetrisType);
    QGroupBox* MakeScoreGroup();
    void TetrisTypeRGClick(int index);
    void CancelBtnClick(); // the Reset button
    void WatchClick(int line);

    TScoresAll& Scores;
    const MessageTable& Messages;
    BestScoreReplays Replays;
    QButtonGroup* TetrisTypeRG = nullptr;
    QLabel* TetrisTypeLbl = nullptr;
    std::array<QLabel*, 5> Name{};
    std::array<QLabel*, 5> Score{};
    std::array<TBitBtnWithColor*, 5> Watch{}; // none without replays
    DialogButtonRow* Buttons = nullptr;
};

} // namespace brikkon
