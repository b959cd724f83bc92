// The main window's online services: the version check from the Help menu
// and the automatic one after start-up.
#include "shell/TMainForm.h"

#include "app/OptionsIO.h"
#include "online/AutomaticCheck.h"
#include "online/CheckingBox.h"
#include "online/ServerAddress.h"
#include "online/TVersionDlg.h"
#include "online/VersionCheck.h"
#include "shell/SilentSuspension.h"

#include <QApplication>

namespace brikkon {

namespace {

void ShowVersionDialog(TMainForm& form)
{
    TVersionDlg dialog(&form, form.Options(), form.Messages());
    form.Trace("version-dialog", 1);
    form.ShowDialog(dialog);
}

class WindowVersionCheckUi final : public VersionCheckUi {
public:
    // `news` (may be null) holds the dialog back until the player is free.
    WindowVersionCheckUi(TMainForm& form, AutomaticCheck* news)
        : form_(form)
        , news_(news)
    {
    }

    void CantConnect(const QString& text) override { form_.Boxes().Inform(text); }

    void ShowVersionDialog() override
    {
        if (news_)
            news_->ShowWhenFree([&form = form_] { brikkon::ShowVersionDialog(form); });
        else
            brikkon::ShowVersionDialog(form_);
    }

private:
    TMainForm& form_;
    AutomaticCheck* news_;
};

} // namespace

void TMainForm::CheckNewVersion(bool Manual)
{
    const QUrl request = ScriptUrl(*options_, ScriptQuery::Version);
    if (!Manual) {
        if (!automaticCheck_ || !AutomaticCheckDue(*options_, TodayAsDate()))
            return;
        http_->GetLater(request, automaticCheck_, [this](const QString& reply) {
            WindowVersionCheckUi ui(*this, automaticCheck_);
            TakeVersionReply(false, reply, *options_, messages_, TodayAsDate(), ui);
        });
        return;
    }
    // The request is waited for in a local event loop, where the game's
    // timers would go on: the game is held as while a dialog shows.
    Suspension->DialogStarts();
    QString reply;
    {
        const CheckingBox box(this, StripAmpersands(messages_[MessageId::CheckNewVersion]));
        reply = http_->Get(request, nullptr);
    }
    WindowVersionCheckUi ui(*this, nullptr);
    TakeVersionReply(true, reply, *options_, messages_, TodayAsDate(), ui);
    Suspension->DialogEnds();
}

// A check that is not due is not even scheduled, and one is enough.
void TMainForm::StartAutomaticCheck()
{
    if (!automaticCheckDelay_ || automaticCheck_ || !AutomaticCheckDue(*options_, TodayAsDate()))
        return;
    automaticCheck_ = new AutomaticCheck(
        [this] {
            return IsPlaying() || QApplication::activeModalWidget() != nullptr
                || QApplication::activePopupWidget() != nullptr;
        },
        [this] { CheckNewVersion(false); }, this);
    automaticCheck_->Start(*automaticCheckDelay_);
}

} // namespace brikkon
