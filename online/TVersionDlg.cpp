/*
 * Shows the outcome of a version check, with the whole window built once in the constructor.
 * FormCreate copies the newest version and the message out of the options, so a later change to
 * them does not reach an open dialog. A click on the link passes through eventFilter to
 * Label3Click, which opens the page and leaves the dialog open.
 */
#include "online/TVersionDlg.h"

#include "app/DialogButtonRow.h"
#include "app/DialogStyle.h"
#include "app/MakerLinks.h"
#include "app/OpenDocument.h"
#include "app/TOptions.h"
#include "lang/MessageTable.h"
#include "online/VersionCheck.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

using namespace Qt::StringLiterals;

namespace brikkon {

namespace {

// The design: icon at the top left, the name and version line centred over
// the 265 pixels beside it, the sunken panel below, OK at the bottom right.
constexpr QRect IconRect(8, 8, 32, 32);
constexpr int TitleLeft = 48;
constexpr int TitleWidth = 265;
constexpr QRect PanelRect(8, 52, 313, 161);
constexpr int ButtonRight = 8;
constexpr int ButtonBottom = 10;

// The place is in the parent's coordinates, and the parent owns the label.
QLabel* CentredLabel(const QString& text, QWidget* parent, const QRect& place)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    label->setGeometry(place);
    return label;
}

} // namespace

TVersionDlg::TVersionDlg(QWidget* owner, const TOptions& options, const MessageTable& messages)
    : QDialog(owner)
{
    FormCreate(options, messages);
}

void TVersionDlg::FormCreate(const TOptions& options, const MessageTable& messages)
{
    ApplyDialogStyle(*this, StripAmpersands(messages[MessageId::CheckNewVersion]));
    // A fixed frame with a title but no buttons in it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(DesignWidth, DesignHeight);

    auto* icon = new QLabel(this);
    icon->setPixmap(QPixmap(u":/misc/icon-32.png"_s));
    icon->setGeometry(IconRect);
    auto* productName = CentredLabel(u"Brikkon"_s, this, QRect(TitleLeft, 4, TitleWidth, 22));
    productName->setObjectName(u"ProductName"_s);
    productName->setFont(ProductNameFont());
    Version =
        CentredLabel(messages[MessageId::Version] + u' ' + ProgramVersion, this, QRect(TitleLeft, 26, TitleWidth, 18));
    Version->setObjectName(u"Version"_s);

    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    panel->setGeometry(PanelRect);
    PaintWhite(*panel);
    // Leaves 8 pixels free at each side of the panel: 313 - 16 = 297.
    const int inner = PanelRect.width() - 16;
    Label1 = CentredLabel(messages[MessageId::NewestVersionIs], panel, QRect(8, 10, inner, 18));
    VersionStr = CentredLabel(options.NewestVersion, panel, QRect(8, 30, inner, 20));
    // The server's texts are shown as they are: markup in them is not ours.
    VersionStr->setTextFormat(Qt::PlainText);
    // A widget's font and palette are changed through a copy that is set back; changing the copy
    // alone would show nothing.
    QFont bold = VersionStr->font();
    bold.setBold(true);
    bold.setPixelSize(13);
    VersionStr->setFont(bold);
    QPalette navy = VersionStr->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    VersionStr->setPalette(navy);
    // Without a message from the server, the invitation to download takes its place. The label
    // ends at 52 + 73 = 125, 5 pixels above the row of links.
    MessageStr = CentredLabel(
        options.VersionMessage.isEmpty() ? messages[MessageId::DownloadNewVersion] : options.VersionMessage, panel,
        QRect(8, 52, inner, 73));
    MessageStr->setTextFormat(Qt::PlainText);
    MessageStr->setWordWrap(true);

    // "Download" and the link side by side, the pair centred at the bottom.
    auto* links = new QWidget(panel);
    links->setGeometry(8, 130, inner, 22);
    auto* row = new QHBoxLayout(links);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    Label4 = new QLabel(messages[MessageId::Download], links);
    Label4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label3 = MakeLinkLabel(links, MakerLinks::DownloadPage, u"Download the latest version here"_s);
    // A plain label has no signal for a click, so the dialog watches its events.
    Label3->installEventFilter(this);
    // This stretch and the one at the end share the spare width equally, which keeps the pair
    // centred whatever the length of the translated word.
    row->addStretch();
    row->addWidget(Label4);
    row->addWidget(Label3);
    row->addStretch();

    // The button's kind OK closes the dialog.
    Buttons = DialogButtonRow::OkOnly(this);
    // Measured from the bottom right corner: the button ends at 330 - 8 = 322 across and 265 - 10
    // = 255 down.
    Buttons->setGeometry(DesignWidth - ButtonRight - DialogButtonRow::OkWidth,
                         DesignHeight - ButtonBottom - DialogButtonRow::ButtonHeight, DialogButtonRow::OkWidth,
                         DialogButtonRow::ButtonHeight);
}

void TVersionDlg::Label3Click()
{
    // The label's text is itself what gets opened, so changing the text changes the target.
    OpenDocument(Label3->text());
}

bool TVersionDlg::eventFilter(QObject* watched, QEvent* event)
{
    // The type is tested before the cast, which holds only for mouse events. Other buttons fall
    // through to the base class.
    if (watched == Label3 && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Label3Click();
        // Ends the event here; the label does not see the release.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace brikkon
