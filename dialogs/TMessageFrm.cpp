/*
 * Shows one short question or notice and returns the answer as a modal result. The mode is fixed
 * at construction and decides both the text, through QuestionOf, and the row of buttons, so
 * FormCreate reads it from mode_. Callers can use Ask, which builds, places and runs the box in
 * one call.
 */
#include "dialogs/TMessageFrm.h"

#include "app/DialogButtonRow.h"
#include "app/DialogStyle.h"
#include "components/ModalResult.h"
#include "lang/MessageTable.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace brikkon {

namespace {

// The switch has no default, so a compiler that checks enum switches can point out a mode added
// later. Until it gets a case, such a mode would show the game-over text above the Yes and Cancel
// buttons.
MessageId QuestionOf(MessageBoxMode mode)
{
    switch (mode) {
    case MessageBoxMode::StopPlaying: return MessageId::StopQuestion;
    case MessageBoxMode::ExitGame: return MessageId::ExitQuestion;
    case MessageBoxMode::AreYouSure: return MessageId::AreYouSure;
    case MessageBoxMode::ResetStatistics: return MessageId::ResetStatisticsQuestion;
    case MessageBoxMode::GameOver: break;
    }
    return MessageId::GameOver;
}

}  // namespace

TMessageFrm::TMessageFrm(QWidget* owner, MessageBoxMode mode, const MessageTable& messages)
    : QDialog(owner), mode_(mode)
{
    FormCreate(messages);
}

void TMessageFrm::FormCreate(const MessageTable& messages)
{
    ApplyDialogStyle(*this, QStringLiteral("Brikkon"));

    // The label goes into the inner panel, while the dialog's layout takes the outer one.
    const WhitePanel white = MakeWhitePanel(this);
    QFrame* panel = white.inner;
    panel->setMinimumSize(260, 72);

    RxLabel1 = new QLabel(messages[QuestionOf(mode_)], panel);
    RxLabel1->setObjectName(QStringLiteral("RxLabel1"));
    RxLabel1->setAlignment(Qt::AlignCenter);
    RxLabel1->setWordWrap(true);
    QFont bold = RxLabel1->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() + 1);
    RxLabel1->setFont(bold);
    QPalette blue = RxLabel1->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    RxLabel1->setPalette(blue);

    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(16, 12, 16, 12);
    panelLayout->addWidget(RxLabel1);

    buttons_ = mode_ == MessageBoxMode::GameOver ? DialogButtonRow::OkOnly(this)
                                                 : DialogButtonRow::YesCancel(this, messages);

    auto* layout = MakeDialogFrame(*this);
    layout->addWidget(white.outer);
    layout->addWidget(buttons_);
}

int TMessageFrm::Ask(QWidget* owner, MessageBoxMode mode, const MessageTable& messages)
{
    TMessageFrm box(owner, mode, messages);
    // The size is settled before centring, which would otherwise work from a size that still
    // changes.
    box.adjustSize();
    CentreOver(box, owner);
    return box.exec();
}

// The close box answers as Cancel does.
void TMessageFrm::reject() { done(mrCancel); }

}  // namespace brikkon
