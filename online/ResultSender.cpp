#include "online/ResultSender.h"

#include "app/DialogButtonRow.h"
#include "app/PlayerMessages.h"
#include "app/TOptions.h"
#include "online/HttpClient.h"
#include "online/ServerAddress.h"
#include "online/ServerReply.h"
#include "online/TWinnerNameDlg.h"
#include "protocol/Base32.h"
#include "protocol/NameEncoding.h"
#include "protocol/ResultMessage.h"

#include <QLineEdit>

namespace brikkon {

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
    // The name goes out as the best scores keep it, so the server never
    // refuses it for its length, and the country is cut to what it takes.
    message.name = EncodeFieldText(dialog.LabeledEdit1->text().toStdString(), NameFieldSize);
    message.score = dialog.Score->text().toStdString();
    message.p = ServerReplyFields(reply, 5).at(4).toStdString();
    message.country = EncodeFieldText(options.Country.trimmed().toStdString(), CountryFieldSize);
    const std::string encoded = EncodeBase32(BuildResultMessage(message));
    http.Get(ScriptUrl(options, ScriptQuery::Result(QString::fromStdString(encoded))), dialog.Buttons);
}

} // namespace brikkon
