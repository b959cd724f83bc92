// The main window's online services: the version check from the Help menu
// and the automatic one after start-up.
#include "shell/TMainForm.h"

#include "online/AutomaticCheck.h"
#include "online/TVersionDlg.h"
#include "online/VersionCheck.h"
#include "shell/OptionsIO.h"
#include "shell/SilentSuspension.h"

#include <QApplication>

namespace brikkon {

namespace {

class WindowVersionCheckUi final : public VersionCheckUi {
public:
    explicit WindowVersionCheckUi(TMainForm& form)
        : form_(form)
    {
    }

    void CantConnect(const QString& text) override { form_.Boxes().Inform(text); }

    void ShowVersionDialog() override
    {
        TVersionDlg dialog(&form_, form_.Options(), form_.Messages());
        form_.Trace("version-dialog", 1);
        form_.ShowDialog(dialog);
    }

private:
    TMainForm& form_;
};

} // namespace

void TMainForm::CheckNewVersion(bool Manual)
{
    // The request is waited for in a local event loop, where the game's
    // timers would go on: the game is held as while a dialog shows.
    Suspension->DialogStarts();
    WindowVersionCheckUi ui(*this);
    brikkon::CheckNewVersion(Manual, *options_, messages_, *http_, TodayAsDate(), ui);
    Suspension->DialogEnds();
}

// A check that is not due is not even scheduled; one that is waits for a
// moment without a game, a dialog or an open menu.
void TMainForm::StartAutomaticCheck()
{
    if (!automaticCheckDelay_ || !AutomaticCheckDue(*options_, TodayAsDate()))
        return;
    auto* check = new AutomaticCheck(
        [this] {
            return IsPlaying() || QApplication::activeModalWidget() != nullptr
                || QApplication::activePopupWidget() != nullptr;
        },
        [this] { CheckNewVersion(false); }, this);
    check->Start(*automaticCheckDelay_);
}

} // namespace brikkon
