/*
 * Builds the About dialog and keeps the owner's flag in step with it: FormCreate sets the flag,
 * done and the destructor clear it. The dialog filters the events of its two link labels, and a
 * left-button release on either goes through Label1Click and LinkTarget to OpenDocument. F1 opens
 * a help topic.
 */
#include "dialogs/TAboutBox.h"

#include "app/DialogButtonRow.h"
#include "app/DialogStyle.h"
#include "app/HelpFile.h"
#include "app/MakerLinks.h"
#include "app/OpenDocument.h"
#include "lang/MessageTable.h"

#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace brikkon {

namespace {

constexpr auto kVersion = "4.12";
// Percent-encoded already, since LinkTarget appends it to the address unchanged.
constexpr auto kMailSubject = "?subject=Brikkon%20v4.0";

QLabel* CentredLabel(const QString& text, QWidget* parent, const QString& name)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignHCenter);
    return label;
}

}  // namespace

// The flag is held by reference and written as late as the destructor, so it must outlive the box.
TAboutBox::TAboutBox(QWidget* owner, const MessageTable& messages, bool& aboutShowing)
    : QDialog(owner), aboutShowing_(aboutShowing)
{
    FormCreate(messages);
}

// A box destroyed without being closed must not leave the flag set, or the
// owner's About and Exit commands would refuse for the rest of the run.
TAboutBox::~TAboutBox() { aboutShowing_ = false; }

void TAboutBox::FormCreate(const MessageTable& messages)
{
    aboutShowing_ = true;
    ApplyDialogStyle(*this, StripAmpersands(messages[MessageId::About]));

    // The panel comes as two widgets: the contents go into inner, while outer is what the dialog's
    // own layout receives.
    const WhitePanel white = MakeWhitePanel(this);
    QFrame* panel = white.inner;

    auto* icon = new QLabel(panel);
    icon->setPixmap(QPixmap(QStringLiteral(":/misc/icon-32.png")));
    icon->setFixedSize(32, 32);

    auto* productName = CentredLabel(QStringLiteral("Brikkon"), panel, QStringLiteral("ProductName"));
    productName->setFont(ProductNameFont());
    auto* version = CentredLabel(messages[MessageId::Version] + QLatin1Char(' ') + QLatin1String(kVersion), panel,
                                 QStringLiteral("Version"));
    auto* notice = CentredLabel(QStringLiteral("Copyright (c) Quillmark Ltd. All rights reserved."), panel,
                                QStringLiteral("RxLabel1"));

    Label1 = MakeLink(MakerLinks::HomePage, messages[MessageId::DownloadHint]);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label4 = MakeLink(MakerLinks::SupportEmail, messages[MessageId::FeedbackHint]);
    Label4->setObjectName(QStringLiteral("Label4"));

    auto* title = new QGridLayout;
    // The icon spans the rows of both the product name and the version, which share the stretching
    // middle column.
    title->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    title->addWidget(productName, 0, 1);
    title->addWidget(version, 1, 1);
    title->setColumnMinimumWidth(2, 32);  // balances the icon, so the texts centre on the panel
    title->setColumnStretch(1, 1);

    auto* links = new QGridLayout;
    links->setHorizontalSpacing(8);
    links->addWidget(new QLabel(QStringLiteral("Internet:"), panel), 0, 0);
    links->addWidget(Label1, 0, 1);
    links->addWidget(new QLabel(QStringLiteral("E-mail:"), panel), 1, 0);
    links->addWidget(Label4, 1, 1);
    links->setColumnStretch(1, 1);

    // Being installed on the panel, this layout makes the panel the parent of the widgets in it
    // and in its nested layouts, the link labels included.
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(12, 10, 12, 12);
    panelLayout->setSpacing(8);
    panelLayout->addLayout(title);
    panelLayout->addWidget(notice);
    panelLayout->addSpacing(4);
    panelLayout->addLayout(links);

    auto* layout = MakeDialogFrame(*this);
    layout->addWidget(white.outer);
    layout->addWidget(DialogButtonRow::OkOnly(this));
}

// The text shown is also the target: Label1Click reads it back from the label, so a changed
// caption would change what is opened. The event filter is what makes the label react to clicks
// here.
QLabel* TAboutBox::MakeLink(const QString& text, const QString& hint)
{
    QLabel* link = MakeLinkLabel(this, text, hint);
    link->installEventFilter(this);
    return link;
}

QString TAboutBox::LinkTarget(const QString& linkText)
{
    // The '@' alone decides between mail and a plain address.
    if (linkText.contains(QLatin1Char('@')))
        return QStringLiteral("mailto:") + linkText + QLatin1String(kMailSubject);
    return linkText;
}

// Serves both labels, in spite of its name; the label passed in decides what opens.
void TAboutBox::Label1Click(const QLabel& link) { OpenDocument(LinkTarget(link.text())); }

bool TAboutBox::eventFilter(QObject* watched, QEvent* event)
{
    // While MakeLink installs the filter the members are still null, so early events match neither
    // label and go to the base class.
    if ((watched == Label1 || watched == Label4) && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Label1Click(*static_cast<QLabel*>(watched));
        // Returning true ends the handling, so the label itself does not see this release.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TAboutBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        OpenHelp(QStringLiteral("Topic130"));
        return;
    }
    // The other keys must reach QDialog, which closes the box on Escape and presses the default
    // button on Enter.
    QDialog::keyPressEvent(event);
}

// QDialog's accept and reject both end here, so the flag falls however the box is closed. It is
// cleared before the base call, so that handlers of the finished signal already see it down.
void TAboutBox::done(int result)
{
    aboutShowing_ = false;
    QDialog::done(result);
}

}  // namespace brikkon
