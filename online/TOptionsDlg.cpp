/*
 * Edits the Internet settings in a copy held by the widgets. The constructor builds them through
 * FormCreate and fills them from options_, and OKbtnClick writes them back. The options are held
 * by reference, so they must outlive the dialog. IntervalSpinBox lets unfinished text stand while
 * it is typed and leaves the correction to IntervalFromText.
 */
#include "online/TOptionsDlg.h"

#include "app/DialogButtonRow.h"
#include "app/DialogStyle.h"
#include "app/TOptions.h"
#include "lang/MessageTable.h"
#include "online/CheckBoxCaption.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace brikkon {

namespace {

constexpr QRect StartUpRect(8, 6, 290, 76);
constexpr QRect HighscoresRect(8, 88, 290, 130);
constexpr int ButtonsTop = 226;

// Anything may be typed; leaving the field (or confirming) brings the text
// to a number in range, as IntervalFromText reads it.
class IntervalSpinBox final : public QSpinBox {
public:
    explicit IntervalSpinBox(QWidget* parent)
        : QSpinBox(parent)
    {
        setRange(TOptionsDlg::MinInterval, TOptionsDlg::MaxInterval);
    }

    // Text out of range is Intermediate, not Invalid, because a spin box refuses keys that lead to
    // Invalid text. So the "1" of "12" can be typed, though 1 is below the minimum.
    QValidator::State validate(QString& text, int& /*pos*/) const override
    {
        bool ok = false;
        const int value = text.toInt(&ok);
        return ok && value >= minimum() && value <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
    }

    // Called when editing ends on text that is not Acceptable: "99" becomes "30", "3" and "abc"
    // become "5".
    void fixup(QString& text) const override { text = QString::number(TOptionsDlg::IntervalFromText(text)); }
};

} // namespace

TOptionsDlg::TOptionsDlg(QWidget* owner, TOptions& options, const MessageTable& messages)
    : QDialog(owner)
    , options_(options)
{
    FormCreate(messages);
}

int TOptionsDlg::IntervalFromText(const QString& text)
{
    bool ok = false;
    // Read in 64 bits, so that a number too large for int is still clamped: "3000000000" gives 30.
    // One too large even for 64 bits fails to convert and gives 5, as an empty text does.
    const qlonglong value = text.trimmed().toLongLong(&ok);
    return ok ? int(std::clamp<qlonglong>(value, MinInterval, MaxInterval)) : MinInterval;
}

void TOptionsDlg::FormCreate(const MessageTable& messages)
{
    ApplyDialogStyle(*this, StripAmpersands(messages[MessageId::InternetOptions]));
    QFont font;
    font.setFamilies({u"MS Sans Serif"_s, u"DejaVu Sans"_s});
    font.setPixelSize(11);
    setFont(font);
    setFixedSize(DesignWidth, DesignHeight);

    MakeStartUpGroup(messages);
    MakeHighscoresGroup(messages);
    Buttons = DialogButtonRow::OkCancel(this, messages, [this] { OKbtnClick(); });
    Buttons->PlaceAt(ButtonsTop);

    CheckNewVersion->setChecked(options_.CheckNewVersion);
    // The spin box clamps what it is given, so a stored interval of 0 shows as 5, and OK then
    // stores 5.
    CheckInterval->setValue(options_.CheckNewVersionInterval);
    SendResults->setChecked(options_.SendResults);
    SendAdditional->setChecked(options_.SendAdditionalInfo);
    Country->setText(options_.Country);
}

void TOptionsDlg::MakeStartUpGroup(const MessageTable& messages)
{
    GroupBox1 = new QGroupBox(messages[MessageId::StartUp], this);
    GroupBox1->setGeometry(StartUpRect);
    PaintWhite(*GroupBox1);
    CheckNewVersion = new QCheckBox(messages[MessageId::CheckVersionEvery], GroupBox1);
    CheckNewVersion->setObjectName(u"CheckNewVersion"_s);
    CheckNewVersion->setGeometry(12, 20, 266, 20);
    CheckInterval = new IntervalSpinBox(GroupBox1);
    CheckInterval->setObjectName(u"CheckInterval"_s);
    CheckInterval->setGeometry(30, 44, 41, 22);
    Label2 = new QLabel(messages[MessageId::Days], GroupBox1);
    Label2->setGeometry(78, 44, 180, 22);
}

void TOptionsDlg::MakeHighscoresGroup(const MessageTable& messages)
{
    GroupBox2 = new QGroupBox(messages[MessageId::WorldHighscores], this);
    GroupBox2->setGeometry(HighscoresRect);
    PaintWhite(*GroupBox2);
    // Made without a text because a check box does not wrap its own; the caption is a separate
    // label beside it.
    SendResults = new QCheckBox(GroupBox2);
    SendResults->setObjectName(u"SendResults"_s);
    SendResults->setGeometry(12, 24, 20, 20);
    WrappedCaption(*SendResults, messages[MessageId::SendBestResults])->setGeometry(32, 18, 246, 32);
    // Kept and edited only, never shown.
    SendAdditional = new QCheckBox(messages[MessageId::SendAdditionalInfo], GroupBox2);
    SendAdditional->setObjectName(u"SendAdditional"_s);
    // The box still exists and is filled like the others, so OK writes the stored setting back
    // unchanged.
    SendAdditional->hide();

    const WhitePanel panel = MakeWhitePanel(GroupBox2);
    panel.outer->setGeometry(8, 54, 274, 68);
    auto* countryLabel = new QLabel(messages[MessageId::YourCountry], panel.inner);
    countryLabel->setGeometry(6, 6, 86, 22);
    Country = new QLineEdit(panel.inner);
    Country->setObjectName(u"Country"_s);
    Country->setGeometry(94, 6, 168, 22);
    countryLabel->setBuddy(Country);
    Label1 = new QLabel(messages[MessageId::FillInCountry], panel.inner);
    Label1->setObjectName(u"Label1"_s);
    Label1->setWordWrap(true);
    Label1->setGeometry(6, 30, 258, 28);
}

void TOptionsDlg::OKbtnClick()
{
    // Enter can confirm the dialog while the field still has unread text. Reading it first makes
    // value() below the corrected number.
    CheckInterval->interpretText();
    options_.CheckNewVersion = CheckNewVersion->isChecked();
    // The range of 5 to 30 makes the narrowing lossless.
    options_.CheckNewVersionInterval = std::uint16_t(CheckInterval->value());
    options_.SendResults = SendResults->isChecked();
    options_.SendAdditionalInfo = SendAdditional->isChecked();
    // As typed: only the name dialog trims a country when it stores one.
    options_.Country = Country->text();
}

} // namespace brikkon
