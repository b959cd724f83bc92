#pragma once

#include "core/Variant.h"
#include "lang/MessageId.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>

class QButtonGroup;
class QGridLayout;
class QGroupBox;
class QLabel;

namespace brikkon {

class DialogButtonRow;
class MessageTable;
class ScoreChart;
class StatisticsKeeper;

// The player's statistics, one variant at a time: games and time played,
// the rows removed by how many at once, the best and the average score, the
// highest level and a chart of the last scores. Reset clears the variant
// shown, after asking. OK (or Enter) and Escape close it.
class TStatisticsDlg : public QDialog {
    Q_OBJECT

public:
    // Opens on tetrisType, the number of the variant chosen for play (a
    // number out of range opens on the first).
    TStatisticsDlg(QWidget* owner, StatisticsKeeper& statistics, int tetrisType, const MessageTable& messages);

    void ShowVariant(Variant v);

    // Asks before a reset; true means go ahead. Set to the program's
    // question box; tests answer it themselves.
    std::function<bool()> ConfirmReset;

    // "h:mm:ss", hours beyond a day included.
    static QString PlayTimeText(std::uint64_t milliseconds);

private:
    QGroupBox* MakeFiguresGroup();
    QLabel* AddLine(QGridLayout& lines, int row, MessageId caption, const char* name);
    void ResetClick();

    StatisticsKeeper& Statistics;
    const MessageTable& Messages;
    QButtonGroup* TetrisTypeRG = nullptr;
    QGroupBox* Figures = nullptr;
    QLabel* GamesPlayed = nullptr;
    QLabel* TimePlayed = nullptr;
    QLabel* BestScore = nullptr;
    QLabel* AverageScore = nullptr;
    QLabel* HighestLevel = nullptr;
    std::array<QLabel*, 5> RowsAtOnce{};
    ScoreChart* Chart = nullptr;
    DialogButtonRow* Buttons = nullptr;
};

}  // namespace brikkon
