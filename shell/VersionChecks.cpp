/*
 * Runs the version check in two ways that meet in TakeVersionReply, which gets the reply and a
 * small adapter for messages and the dialog. A manual check blocks in a local event loop with the
 * game held. The automatic one is scheduled by StartAutomatic, calls Check(false), returns at once
 * and handles the reply in a callback. automatic_ links its steps: it schedules the check, is the
 * request's context and holds the dialog back.
 */
#include "shell/VersionChecks.h"

#include "app/OptionsIO.h"
#include "app/PlayerMessages.h"
#include "lang/MessageTable.h"
#include "online/AutomaticCheck.h"
#include "online/CheckingBox.h"
#include "online/HttpClient.h"
#include "online/ServerAddress.h"
#include "online/TVersionDlg.h"
#include "online/VersionCheck.h"
#include "shell/DialogRunner.h"
#include "shell/PlayerInput.h"
#include "shell/SilentSuspension.h"
#include "shell/Tracer.h"

#include <QApplication>

namespace brikkon {

namespace {

class WindowVersionCheckUi final : public VersionCheckUi {
public:
    // `news` (may be null) holds the dialog back until the player is free.
    WindowVersionCheckUi(PlayerMessages& boxes, std::function<void()> showDialog, AutomaticCheck* news)
        : boxes_(boxes)
        , showDialog_(std::move(showDialog))
        , news_(news)
    {
    }

    void CantConnect(const QString& text) override { boxes_.Inform(text); }
    void ShowVersionDialog() override
    {
        if (news_)
            news_->ShowWhenFree(showDialog_);
        else
            showDialog_();
    }

private:
    PlayerMessages& boxes_;
    std::function<void()> showDialog_;
    AutomaticCheck* news_;
};

}  // namespace

VersionChecks::VersionChecks(Services services, QObject* parent)
    : QObject(parent)
    , s_(services)
{
}

void VersionChecks::ShowVersionDialog()
{
    TVersionDlg dialog(s_.Dialogs.Owner(), s_.Options, s_.Texts);
    s_.Trace(TraceKey::VersionDialog, 1);
    s_.Dialogs.Show(dialog);
}

void VersionChecks::Check(bool Manual)
{
    const QUrl request = ScriptUrl(s_.Options, ScriptQuery::Version);
    const auto show = [this] { ShowVersionDialog(); };
    if (!Manual) {
        // Due is tested again here, because the options or the day may have changed since
        // StartAutomatic. Without automatic_ there would be nothing to hold the news back.
        if (!automatic_ || !AutomaticCheckDue(s_.Options, TodayAsDate()))
            return;
        s_.Http.GetLater(request, automatic_, [this, show](const QString& reply) {
            WindowVersionCheckUi ui(s_.Boxes, show, automatic_);
            TakeVersionReply(false, reply, s_.Options, s_.Texts, TodayAsDate(), ui);
        });
        return;
    }
    // The request is waited for in a local event loop, where the game's
    // timers would go on: the game is held as while a dialog shows.
    s_.Suspension.DialogStarts();
    QString reply;
    {
        // The box lives just for this block, so it is gone before the result is reported.
        const CheckingBox box(s_.Dialogs.Owner(), StripAmpersands(s_.Texts[MessageId::CheckNewVersion]));
        reply = s_.Http.Get(request, nullptr);
    }
    // With null news the dialog opens inside TakeVersionReply, thus before DialogEnds, and the
    // game stays held until the player closes it.
    WindowVersionCheckUi ui(s_.Boxes, show, nullptr);
    TakeVersionReply(true, reply, s_.Options, s_.Texts, TodayAsDate(), ui);
    s_.Suspension.DialogEnds();
}

void VersionChecks::StartAutomatic()
{
    // automatic_ is never cleared, so a second call returns here even after the first check has
    // run.
    if (!s_.AutomaticDelay || automatic_ || !AutomaticCheckDue(s_.Options, TodayAsDate()))
        return;
    automatic_ = new AutomaticCheck(
        [this] {
            // The player counts as busy during a game and while a modal dialog or a menu is open.
            return s_.Game.IsPlaying() || QApplication::activeModalWidget() != nullptr
                || QApplication::activePopupWidget() != nullptr;
        },
        [this] { Check(false); }, this);
    automatic_->Start(*s_.AutomaticDelay);
}

}  // namespace brikkon
