#include "online/ResultSender.h"

#include "core/ReplayFile.h"
#include "app/DialogButtonRow.h"
#include "app/PlayerMessages.h"
#include "app/TOptions.h"
#include "online/HttpClient.h"
#include "online/ServerAddress.h"
#include "online/ServerReply.h"
#include "online/TWinnerNameDlg.h"
#include "protocol/Base32.h"
#include "protocol/NameEncoding.h"
#include "protocol/ReplayUpload.h"
#include "protocol/ResultMessage.h"
#include "protocol/ValueReply.h"

#include <QLineEdit>

namespace brikkon {

namespace {

// The replay goes once, named as the result was (the file keeps the whole
// characters that fit); a file the server would not take is not sent at all.
void SendReplay(TWinnerNameDlg& dialog, HttpClient& http, const std::string& sentName, const QString& p)
{
    Replay replay = *dialog.GameReplay;
    replay.Player = DecodeFieldText(sentName);
    const std::vector<std::uint8_t> file = EncodeReplay(replay);
    if (file.size() > MaxReplayUploadBytes)
        return;
    http.Post(ScriptUrl(dialog.Options, ScriptQuery::Replay(p)),
              QByteArray(reinterpret_cast<const char*>(file.data()), qsizetype(file.size())),
              QByteArray(ReplayMimeType.data(), qsizetype(ReplayMimeType.size())), dialog.Buttons->First());
}

} // namespace

void SendResult(TWinnerNameDlg& dialog, HttpClient& http, PlayerMessages& boxes)
{
    TOptions& options = dialog.Options;
    const QString typedCountry = dialog.Country->text().trimmed();
    if (!typedCountry.isEmpty())
        options.Country = typedCountry;

    // The requests wait in the dialog, whose Cancel stays usable.
    QWidget* const waiting = dialog.Buttons->First();
    const QString reply = http.Get(ScriptUrl(options, ScriptQuery::Value), waiting);
    if (dialog.Closed())
        return;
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
    message.score = std::to_string(dialog.NamedScore());
    const ValueReply values = ReadValueReply(reply.toStdString());
    message.p = values.p;
    message.country = EncodeFieldText(options.Country.trimmed().toStdString(), CountryFieldSize);
    const std::string encoded = EncodeBase32(BuildResultMessage(message));
    const QString accepted = http.Get(ScriptUrl(options, ScriptQuery::Result(QString::fromStdString(encoded))), waiting);
    if (!dialog.Closed() && dialog.GameReplay && values.replays == ReplayCapability && ReplyIsOk(accepted))
        SendReplay(dialog, http, message.name, QString::fromStdString(values.p));
}

} // namespace brikkon
