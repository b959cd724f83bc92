/*
 * Shows the five best scores of one variant and lets the player switch variant, reset the table
 * shown or watch a replay. FormCreate builds the variant group and the score lines, then calls
 * ShowVariant, which needs all of them in place. ShowVariant also sets the selected radio button,
 * and the reset and watch handlers read the variant back from that group, so the selection and the
 * lines must stay in step.
 */
#include "dialogs/TScoresDlg2.h"

#include "app/DialogButtonRow.h"
#include "app/DialogStyle.h"
#include "app/TScoresAll.h"
#include "components/ModalResult.h"
#include "components/TBitBtnWithColor.h"
#include "core/Variant.h"
#include "dialogs/TMessageFrm.h"
#include "dialogs/VariantGroup.h"
#include "lang/MessageTable.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace brikkon {

namespace {

// The row of dots between a name and its score; the labels on either side
// sit over it, so the dots show only in the gap.
class DottedLeader : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // Dots stand 4 pixels apart from x = 2: a width of 20 gives 2, 6, 10 and 14. The height is
    // half the widget plus half the ascent, which puts them near the foot of vertically centred
    // text.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Mid));
        const int baseline = height() / 2 + fontMetrics().ascent() / 2;
        for (int x = 2; x < width() - 2; x += 4)
            painter.drawPoint(x, baseline);
    }
};

// A small white button on an entry's line, its text's height.
TBitBtnWithColor* MakeWatchButton(QWidget* parent, const QString& caption)
{
    auto* button = new TBitBtnWithColor(parent);
    button->SetColor(Qt::white);
    button->setText(caption);
    button->setFocusPolicy(Qt::TabFocus);
    const QFontMetrics metrics = button->fontMetrics();
    button->setFixedSize(metrics.horizontalAdvance(StripAmpersands(caption)) + 16, metrics.height() + 6);
    return button;
}

} // namespace

TScoresDlg2::TScoresDlg2(QWidget* owner, TScoresAll& scores, int tetrisType, const MessageTable& messages,
                         BestScoreReplays replays)
    : QDialog(owner), Scores(scores), Messages(messages), Replays(std::move(replays))
{
    // Only the first button of the question gives mrYes, so Cancel, Escape and the close box all
    // keep the scores.
    ConfirmReset = [this] { return TMessageFrm::Ask(this, MessageBoxMode::AreYouSure, Messages) == mrYes; };
    FormCreate(tetrisType);
}

void TScoresDlg2::ShowCentred(QWidget* owner, TScoresAll& scores, int tetrisType, const MessageTable& messages,
                              BestScoreReplays replays)
{
    TScoresDlg2 dialog(owner, scores, tetrisType, messages, std::move(replays));
    dialog.adjustSize();
    CentreOver(dialog, owner);
    dialog.exec();
}

void TScoresDlg2::FormCreate(int tetrisType)
{
    ApplyDialogStyle(*this, StripAmpersands(Messages[MessageId::Highscores]));

    auto* groups = new QHBoxLayout;
    groups->setSpacing(10);
    TetrisTypeRG = new QButtonGroup(this);
    groups->addWidget(brikkon::MakeVariantGroup(this, Messages[MessageId::TetrisTypeMenu], *TetrisTypeRG));
    // idClicked reports clicks but not setChecked, so checking a button that way from code does
    // not start another ShowVariant.
    connect(TetrisTypeRG, &QButtonGroup::idClicked, this, [this](int id) { TetrisTypeRGClick(id); });
    groups->addWidget(MakeScoreGroup(), 1);

    // OK has nothing to store, hence the empty handler. The second button runs CancelBtnClick,
    // which here resets the variant.
    Buttons =
        DialogButtonRow::OkAndCustom(this, Messages[MessageId::ResetHighscores], {}, [this] { CancelBtnClick(); });
    Buttons->setObjectName(QStringLiteral("Buttons"));
    Buttons->LetEscapeClose();

    auto* layout = MakeDialogFrame(*this);
    layout->addLayout(groups);
    layout->addWidget(Buttons);

    // A damaged setting must not open an empty dialog.
    ShowVariant(IsVariantNumber(tetrisType) ? VariantFromNumber(tetrisType) : Variant::Tetris);
}

QGroupBox* TScoresDlg2::MakeScoreGroup()
{
    auto* group = new QGroupBox(Messages[MessageId::Score], this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    group->setMinimumWidth(240);
    PaintWhite(*group);

    TetrisTypeLbl = new QLabel(group);
    TetrisTypeLbl->setObjectName(QStringLiteral("TetrisTypeLbl"));
    TetrisTypeLbl->setAlignment(Qt::AlignCenter);
    QFont bold = TetrisTypeLbl->font();
    bold.setBold(true);
    TetrisTypeLbl->setFont(bold);

    auto* lines = new QGridLayout;
    lines->setVerticalSpacing(6);
    lines->setHorizontalSpacing(0);
    for (int k = 0; k < 5; ++k) {
        // The leader is made before the labels because later siblings are drawn over earlier ones.
        // It spans the first three grid columns, and the labels cover its ends.
        auto* leader = new DottedLeader(group);
        Name[k] = new QLabel(group);
        Name[k]->setObjectName(QStringLiteral("Name%1").arg(k));
        Score[k] = new QLabel(group);
        Score[k]->setObjectName(QStringLiteral("Score%1").arg(k));
        for (QLabel* label : {Name[k], Score[k]}) {
            label->setAutoFillBackground(true); // covers the dots behind the text
            // Names are shown letter for letter; with automatic detection a name containing tags
            // could be drawn as rich text.
            label->setTextFormat(Qt::PlainText);
        }
        lines->addWidget(leader, k, 0, 1, 3);
        lines->addWidget(Name[k], k, 0, Qt::AlignLeft);
        lines->addWidget(Score[k], k, 2, Qt::AlignRight);
        // Without HasReplay the Watch pointers stay null, which ShowVariant tests before it uses
        // them.
        if (Replays.HasReplay) {
            Watch[k] = MakeWatchButton(group, Messages[MessageId::Watch]);
            Watch[k]->setObjectName(QStringLiteral("Watch%1").arg(k));
            Watch[k]->OnClick = [this, k] { WatchClick(k); };
            lines->addWidget(Watch[k], k, 4);
        }
    }
    // The middle column takes the spare width and keeps at least 24 pixels, so some dots show even
    // beside a long name.
    lines->setColumnStretch(1, 1);
    lines->setColumnMinimumWidth(1, 24);
    if (Replays.HasReplay)
        lines->setColumnMinimumWidth(3, 10);

    auto* column = new QVBoxLayout(group);
    column->setContentsMargins(14, 12, 14, 14);
    column->setSpacing(12);
    column->addWidget(TetrisTypeLbl);
    column->addLayout(lines);
    column->addStretch();
    return group;
}

void TScoresDlg2::ShowVariant(Variant v)
{
    for (int k = 0; k < 5; ++k) {
        Name[k]->setText(Scores.Name(v, k + 1));
        Score[k]->setText(QString::number(Scores.Score(v, k + 1)));
        if (Watch[k])
            Watch[k]->setEnabled(Replays.HasReplay(v, k + 1));
    }
    ChooseVariant(*this, *TetrisTypeRG, VariantNumber(v));
    TetrisTypeLbl->setText(QLatin1StringView(Traits(v).Caption));
}

void TScoresDlg2::TetrisTypeRGClick(int index)
{
    ShowVariant(VariantFromNumber(index));
}

// An empty ConfirmReset counts as a refusal, so nothing is reset without a yes. ShowVariant then
// reads the lines again, as the labels still hold the old scores.
void TScoresDlg2::CancelBtnClick()
{
    if (!ConfirmReset || !ConfirmReset())
        return;
    const Variant v = ChosenVariant(*TetrisTypeRG);
    Scores.ResetVariant(v);
    ShowVariant(v);
}

void TScoresDlg2::WatchClick(int line)
{
    // Taken before done, while the dialog is still in use.
    const Variant v = ChosenVariant(*TetrisTypeRG);
    // The dialog is gone before the window turns to the replay, which then
    // runs in the window rather than behind a modal dialog.
    done(mrOk);
    // done hides the dialog and tells exec to finish, but exec returns only after this handler
    // does. The members are therefore still there for the call, even with the dialog on the stack
    // in ShowCentred.
    if (Replays.Watch)
        Replays.Watch(v, line + 1);
}

} // namespace brikkon
