/*
 * Shows one variant's statistics and lets the player clear them. The constructor builds the
 * variant buttons and the figures' labels once, and ShowVariant then fills those same labels from
 * the StatisticsKeeper for the start variant, for each variant clicked and again after a reset.
 * The dialog keeps no copy of the numbers, only references to the keeper and the message table, so
 * both must outlive it.
 */
#include "dialogs/TStatisticsDlg.h"

#include "app/DialogButtonRow.h"
#include "app/DialogStyle.h"
#include "app/StatisticsKeeper.h"
#include "components/ModalResult.h"
#include "dialogs/ScoreChart.h"
#include "dialogs/TMessageFrm.h"
#include "dialogs/VariantGroup.h"
#include "lang/MessageTable.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace brikkon {

TStatisticsDlg::TStatisticsDlg(QWidget* owner, StatisticsKeeper& statistics, int tetrisType,
                               const MessageTable& messages)
    : QDialog(owner), Statistics(statistics), Messages(messages)
{
    // The question is a replaceable handler, so ResetClick runs without the message box when
    // another function is put here.
    ConfirmReset = [this] { return TMessageFrm::Ask(this, MessageBoxMode::ResetStatistics, Messages) == mrYes; };
    ApplyDialogStyle(*this, StripAmpersands(Messages[MessageId::StatisticsItem]).remove(u"..."_s));

    TetrisTypeRG = new QButtonGroup(this);
    auto* groups = new QHBoxLayout;
    groups->setSpacing(10);
    groups->addWidget(MakeVariantGroup(this, Messages[MessageId::TetrisTypeMenu], *TetrisTypeRG));
    groups->addWidget(MakeFiguresGroup(), 1);
    connect(TetrisTypeRG, &QButtonGroup::idClicked, this, [this](int id) { ShowVariant(VariantFromNumber(id)); });

    Buttons = DialogButtonRow::OkAndCustom(this, Messages[MessageId::ResetStatistics], {}, [this] { ResetClick(); });
    Buttons->setObjectName(u"Buttons"_s);
    Buttons->LetEscapeClose();

    auto* layout = MakeDialogFrame(*this);
    layout->addLayout(groups);
    layout->addWidget(Buttons);

    // This has to come last: ShowVariant writes to the labels and the chart that MakeFiguresGroup
    // creates and checks a button in TetrisTypeRG.
    ShowVariant(IsVariantNumber(tetrisType) ? VariantFromNumber(tetrisType) : Variant::Tetris);
}

// Makes one caption and value pair in the grid and returns the value label for ShowVariant to
// fill. Figures must exist already, as it becomes the parent of both labels.
QLabel* TStatisticsDlg::AddLine(QGridLayout& lines, int row, MessageId caption, const char* name)
{
    auto* title = new QLabel(Messages[caption], Figures);
    auto* value = new QLabel(Figures);
    value->setObjectName(QLatin1StringView(name));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lines.addWidget(title, row, 0);
    lines.addWidget(value, row, 1);
    return value;
}

QGroupBox* TStatisticsDlg::MakeFiguresGroup()
{
    Figures = new QGroupBox(this);
    Figures->setObjectName(u"Figures"_s);
    PaintWhite(*Figures);

    auto* lines = new QGridLayout;
    lines->setHorizontalSpacing(24);
    lines->setVerticalSpacing(4);
    GamesPlayed = AddLine(*lines, 0, MessageId::GamesPlayed, "GamesPlayed");
    TimePlayed = AddLine(*lines, 1, MessageId::TimePlayed, "TimePlayed");
    BestScore = AddLine(*lines, 2, MessageId::BestScore, "BestScore");
    AverageScore = AddLine(*lines, 3, MessageId::AverageScore, "AverageScore");
    HighestLevel = AddLine(*lines, 4, MessageId::HighestLevel, "HighestLevel");

    // The rows removed at once: how many at once above, how often below.
    auto* removals = new QGridLayout;
    removals->setHorizontalSpacing(6);
    removals->setVerticalSpacing(0);
    // Column n stands for n + 1 rows removed at once: the bold heading is in grid row 0 and its
    // count, filled by ShowVariant, in row 1.
    for (int n = 0; n < MostRowsAtOnce; ++n) {
        auto* heading = new QLabel(QString::number(n + 1), Figures);
        heading->setAlignment(Qt::AlignCenter);
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        RowsAtOnce[std::size_t(n)] = new QLabel(Figures);
        RowsAtOnce[std::size_t(n)]->setObjectName(u"RowsAtOnce%1"_s.arg(n + 1));
        RowsAtOnce[std::size_t(n)]->setAlignment(Qt::AlignCenter);
        removals->addWidget(heading, 0, n);
        removals->addWidget(RowsAtOnce[std::size_t(n)], 1, n);
    }

    Chart = new ScoreChart(Figures);

    auto* column = new QVBoxLayout(Figures);
    column->setContentsMargins(14, 12, 14, 14);
    column->setSpacing(6);
    column->addLayout(lines);
    column->addSpacing(6);
    column->addWidget(new QLabel(Messages[MessageId::RowsAtOnce], Figures));
    column->addLayout(removals);
    column->addSpacing(6);
    column->addWidget(new QLabel(Messages[MessageId::LastScores], Figures));
    column->addWidget(Chart);
    return Figures;
}

QString TStatisticsDlg::PlayTimeText(std::uint64_t milliseconds)
{
    // Whole seconds count and the rest is dropped. 90,061,999 ms gives 90,061 s: 90,061 / 3600 =
    // 25 hours, 1501 % 60 = 1 minute and 90,061 % 60 = 1 second, shown as "25:01:01".
    const std::uint64_t seconds = milliseconds / 1000;
    return u"%1:%2:%3"_s.arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QChar(u'0'))
        .arg(seconds % 60, 2, 10, QChar(u'0'));
}

void TStatisticsDlg::ShowVariant(Variant v)
{
    const VariantStatistics& s = Statistics.Statistics().Of(v);
    Figures->setTitle(QLatin1StringView(Traits(v).Caption));
    GamesPlayed->setText(QString::number(s.GamesPlayed));
    TimePlayed->setText(PlayTimeText(s.PlayMilliseconds));
    BestScore->setText(QString::number(s.BestScore));
    AverageScore->setText(QString::number(s.AverageScore()));
    HighestLevel->setText(QString::number(s.HighestLevel));
    for (std::size_t n = 0; n < RowsAtOnce.size(); ++n)
        RowsAtOnce[n]->setText(QString::number(s.RowsAtOnce[n]));
    Chart->SetScores(s.LastScores);
    // Marks the button too, so that the group agrees with the figures when the call did not come
    // from a click; ResetClick relies on this to find the variant shown.
    ChooseVariant(*this, *TetrisTypeRG, VariantNumber(v));
}

void TStatisticsDlg::ResetClick()
{
    // Without a handler nothing is reset, the same as an answer of no.
    if (!ConfirmReset || !ConfirmReset())
        return;
    const Variant v = ChosenVariant(*TetrisTypeRG);
    Statistics.Reset(v);
    // The labels hold plain text, so they must be filled again to show the cleared figures.
    ShowVariant(v);
}

}  // namespace brikkon
