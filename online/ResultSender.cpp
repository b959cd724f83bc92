#include "online/ResultSender.h"

#include "dialogs/DialogButtonRow.h"
#include "online/HttpClient.h"
#include "online/ServerAddress.h"
#include "online/ServerReply.h"
#include "online/TWinnerNameDlg.h"
#include "online/codec/Base32.h"
#include "online/codec/ResultMessage.h"
#include "shell/PlayerMessages.h"
#include "shell/TOptions.h"

#include <QLineEdit>

namespace brikkon {

namespace {

// The message travels in the 8-bit code page: a character outside it
// becomes "?".
std::string Latin1(const QString& text)
{
    return text.toLatin1().toStdString();
}

} // namespace

void SendResult(TWinnerNameDlg& dialog, HttpClient& http, PlayerMessages& boxes)
{
    TOptions& options = dialog.Options;
    const QString typedCountry = dialog.Country->text().trimmed();
    if (!typedCountry.isEmpty())
        options.Country = typedCountry;

    const QString reply = http.Get(ScriptUrl(options, ScriptQuery::Value), dialog.Buttons);
    if (!ReplyIsOk(reply)) {
        // A fixed text, not the message table's.
        boxes.Inform(QStringLiteral("Can't connect to server!"));
        return;
    }
    ResultMessage message;
    message.type = options.TetrisType;
    message.name = Latin1(dialog.LabeledEdit1->text());
    message.score = Latin1(dialog.Score->text());
    message.p = Latin1(ServerReplyFields(reply, 5).at(4));
    message.country = Latin1(options.Country.trimmed());
    const std::string encoded = EncodeBase32(BuildResultMessage(message));
    http.Get(ScriptUrl(options, ScriptQuery::Result(QString::fromStdString(encoded))), dialog.Buttons);
}

} // namespace brikkon
