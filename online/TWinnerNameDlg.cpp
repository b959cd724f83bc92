#include "online/TWinnerNameDlg.h"

#include "app/DialogButtonRow.h"
#include "app/DialogStyle.h"
#include "components/ModalResult.h"
#include "app/TOptions.h"
#include "lang/MessageTable.h"
#include "online/CheckBoxCaption.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace brikkon {

namespace {

// The design: Panel1 holds the name, the send box and Panel2 (the country);
// the button row sits below Panel1.
constexpr QRect Panel1Rect(8, 8, 321, 189);
constexpr QRect Panel2Rect(8, 104, 297, TWinnerNameDlg::CountryPanelHeight);
constexpr int ButtonsTop = 211;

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
    nameLabel->setBuddy(LabeledEdit1);

    SendResultCB = new QCheckBox(inside);
    SendResultCB->setObjectName(QStringLiteral("SendResultCB"));
    SendResultCB->setGeometry(12, 66, 20, 20);
    WrappedCaption(*SendResultCB, messages[MessageId::SendResult])->setGeometry(34, 62, 275, 36);

    Score = new QLineEdit(inside);
    Score->setObjectName(QStringLiteral("Score"));
    Score->hide();

    MakeCountryPanel(inside, messages);

    Buttons = DialogButtonRow::OkCancel(this, messages, [this] { OKBtnClick(); });
    Buttons->setObjectName(QStringLiteral("Buttons"));
    int buttonsTop = ButtonsTop;

    // A stored country is not asked again: it is sent as it is.
    if (!Options.Country.trimmed().isEmpty()) {
        Panel2->hide();
        Panel1->resize(Panel1->width(), Panel1->height() - CountryPanelHeight);
        buttonsTop -= CountryPanelHeight;
        setFixedSize(DesignWidth, DesignHeight - CountryPanelHeight);
    }
    Buttons->PlaceAt(buttonsTop);
    LabeledEdit1->setFocus();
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
                                               std::function<void(TWinnerNameDlg&)> sendResult)
{
    TWinnerNameDlg dialog(owner, options, messages);
    dialog.LabeledEdit1->setText(lastName);
    dialog.LabeledEdit1->selectAll();
    dialog.Score->setText(QString::number(score));
    dialog.SendResultCB->setChecked(options.SendResults);
    dialog.SendResult = std::move(sendResult);
    CentreOver(dialog, owner);
    if (dialog.exec() != mrOk)
        return std::nullopt;
    return dialog.LabeledEdit1->text();
}

void TWinnerNameDlg::OKBtnClick()
{
    if (SendResultCB->isChecked() && SendResult)
        SendResult(*this);
}

} // namespace brikkon
