/*
 * Runs the prompt for a best score's name. AskName presets a dialog and blocks in exec() until it
 * ends. OK leads to OKBtnClick, which keeps the name, hands it to Entered and, when the box is
 * ticked, calls SendResult with the dialog still open. The sender's waits run event loops of their
 * own, so the dialog can finish in the middle of that call; closed_ then tells the sender to stop.
 * The options are held by reference and must outlive the dialog.
 */
#include "online/TWinnerNameDlg.h"

#include "app/DialogButtonRow.h"
#include "app/DialogStyle.h"
#include "components/ModalResult.h"
#include "app/TOptions.h"
#include "app/TScoresAll.h"
#include "lang/MessageTable.h"
#include "online/CheckBoxCaption.h"
#include "online/KeptNameValidator.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace brikkon {

namespace {

// The design: Panel1 holds the name, the score, the send box and Panel2
// (the country); the button row sits below Panel1.
constexpr QRect Panel1Rect(8, 8, 321, 213);
// Its height is also what the dialog loses when the country is left out, so both use the one
// constant.
constexpr QRect Panel2Rect(8, 128, 297, TWinnerNameDlg::CountryPanelHeight);
constexpr int ButtonsTop = 235;
constexpr QRect SendRect(12, 86, 297, 36);

// Returns the outer frame, placed; the contents go into the inner one,
// whose coordinates start inside the bevels.
QFrame* FramedWhitePanel(QWidget* parent, const QRect& place, QFrame*& contents)
{
    const WhitePanel panel = MakeWhitePanel(parent);
    panel.outer->setGeometry(place);
    contents = panel.inner;
    return panel.outer;
}

} // namespace

TWinnerNameDlg::TWinnerNameDlg(QWidget* owner, TOptions& options, const MessageTable& messages)
    : QDialog(owner), Options(options)
{
    FormCreate(messages);
}

void TWinnerNameDlg::FormCreate(const MessageTable& messages)
{
    ApplyDialogStyle(*this, StripAmpersands(messages[MessageId::Highscores]));
    setCursor(Qt::PointingHandCursor);
    setFixedSize(DesignWidth, DesignHeight);

    QFrame* inside = nullptr;
    Panel1 = FramedWhitePanel(this, Panel1Rect, inside);
    Panel1->setObjectName(QStringLiteral("Panel1"));

    auto* nameLabel = new QLabel(messages[MessageId::EnterName], inside);
    QFont bold = nameLabel->font();
    bold.setBold(true);
    bold.setPixelSize(13);
    nameLabel->setFont(bold);
    nameLabel->setGeometry(12, 10, 297, 18);
    LabeledEdit1 = new QLineEdit(inside);
    LabeledEdit1->setObjectName(QStringLiteral("LabeledEdit1"));
    LabeledEdit1->setGeometry(12, 30, 297, 24);
    LabeledEdit1->setValidator(new KeptNameValidator(*LabeledEdit1));
    nameLabel->setBuddy(LabeledEdit1);

    MakeScoreRow(inside, messages);

    SendResultCB = new QCheckBox(inside);
    SendResultCB->setObjectName(QStringLiteral("SendResultCB"));
    SendResultCB->setGeometry(SendRect.left(), SendRect.top() + 4, 20, 20);
    SendResultLbl = WrappedCaption(*SendResultCB, messages[MessageId::SendResult]);
    // Moves only the left edge: the caption starts at 12 + 22 = 34 and is 275 wide, clear of the
    // 20-pixel box.
    SendResultLbl->setGeometry(SendRect.adjusted(22, 0, 0, 0));
    SendingLbl = new QLabel(messages[MessageId::SendingResult], inside);
    SendingLbl->setObjectName(QStringLiteral("SendingLbl"));
    SendingLbl->setWordWrap(true);
    // Covers the place of the box and its caption together; ShowSending swaps them.
    SendingLbl->setGeometry(SendRect);
    SendingLbl->hide();

    MakeCountryPanel(inside, messages);

    Buttons = DialogButtonRow::OkCancel(this, messages, [this] { OKBtnClick(); });
    Buttons->setObjectName(QStringLiteral("Buttons"));
    int buttonsTop = ButtonsTop;

    // A stored country is not asked again: it is sent as it is.
    if (!Options.Country.trimmed().isEmpty()) {
        // Hidden, not left unmade, because ShowSending and the sender still use Panel2 and
        // Country; the empty field leaves the stored country alone. What remains closes up by 73
        // pixels: Panel1 from 213 to 140, the buttons from 235 to 162, the dialog from 279 to 206.
        Panel2->hide();
        Panel1->resize(Panel1->width(), Panel1->height() - CountryPanelHeight);
        buttonsTop -= CountryPanelHeight;
        setFixedSize(DesignWidth, DesignHeight - CountryPanelHeight);
    }
    Buttons->PlaceAt(buttonsTop);
    LabeledEdit1->setFocus();
    // The signal comes however the dialog ends, by OK, Cancel or the close box.
    connect(this, &QDialog::finished, this, [this] { closed_ = true; });
}

void TWinnerNameDlg::MakeScoreRow(QWidget* parent, const MessageTable& messages)
{
    auto* row = new QWidget(parent);
    row->setGeometry(12, 58, 297, 24);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* caption = new QLabel(messages[MessageId::Score], row);
    Score = new QLabel(row);
    Score->setObjectName(QStringLiteral("Score"));
    QFont bold = Score->font();
    bold.setBold(true);
    Score->setFont(bold);
    layout->addWidget(caption);
    layout->addWidget(Score);
    layout->addStretch();
}

void TWinnerNameDlg::MakeCountryPanel(QWidget* parent, const MessageTable& messages)
{
    QFrame* inside = nullptr;
    Panel2 = FramedWhitePanel(parent, Panel2Rect, inside);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* countryLabel = new QLabel(messages[MessageId::YourCountry], inside);
    countryLabel->setGeometry(8, 10, 90, 20);
    Country = new QLineEdit(inside);
    Country->setObjectName(QStringLiteral("Country"));
    Country->setGeometry(100, 8, 181, 24);
    countryLabel->setBuddy(Country);
    Label1 = new QLabel(messages[MessageId::FillInCountry], inside);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setGeometry(8, 36, 275, 30);
    QFont small = Label1->font();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    Label1->setFont(small);
}

std::optional<QString> TWinnerNameDlg::AskName(QWidget* owner, TOptions& options, const MessageTable& messages,
                                               const QString& lastName, std::uint32_t score,
                                               std::function<void(const QString&)> entered,
                                               std::function<void(TWinnerNameDlg&)> sendResult)
{
    TWinnerNameDlg dialog(owner, options, messages);
    // Setting a text in code does not pass the field's validator, so the name is cut to its kept
    // form first.
    dialog.LabeledEdit1->setText(TScoresAll::KeptName(lastName));
    dialog.LabeledEdit1->selectAll();
    dialog.SetScore(score);
    dialog.SendResultCB->setChecked(options.SendResults);
    // Both functions must be in place before exec(), where OK can first be clicked.
    dialog.Entered = std::move(entered);
    dialog.SendResult = std::move(sendResult);
    CentreOver(dialog, owner);
    dialog.exec();
    // The result of exec() is not used: Cancel during the sending ends the dialog as rejected, yet
    // the name had been accepted.
    return dialog.accepted_;
}

void TWinnerNameDlg::SetScore(std::uint32_t score)
{
    // Kept as a number too, so that the sender need not read it back from the label.
    score_ = score;
    Score->setText(QString::number(score));
}

void TWinnerNameDlg::OKBtnClick()
{
    // Stored before anything is called, so that giving up the sending cannot lose the name.
    accepted_ = LabeledEdit1->text();
    if (Entered)
        Entered(*accepted_);
    // The sender may be empty, as by AskName's default, and calling an empty function would throw.
    if (!SendResultCB->isChecked() || !SendResult)
        return;
    // Must come before the sending, whose waits handle events: with OK disabled, a second click
    // cannot start it again.
    ShowSending();
    SendResult(*this);
}

void TWinnerNameDlg::ShowSending()
{
    LabeledEdit1->setEnabled(false);
    SendResultCB->hide();
    SendResultLbl->hide();
    SendingLbl->show();
    // Disabling the panel disables the country field inside it as well.
    Panel2->setEnabled(false);
    Buttons->First()->setEnabled(false);
}

} // namespace brikkon
