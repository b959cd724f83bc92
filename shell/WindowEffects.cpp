#include "shell/WindowEffects.h"

#include "core/TGlass.h"
#include "shell/BackgroundView.h"
#include "shell/MainMenu.h"
#include "shell/PanelLabels.h"
#include "shell/PlayerInput.h"
#include "shell/ShadowLabel.h"
#include "shell/TMainForm.h"
#include "shell/WindowBestScoreUi.h"
#include "shell/WindowSound.h"

#include <QLabel>

using namespace Qt::StringLiterals;

namespace brikkon {

WindowEffects::WindowEffects(TMainForm& form, Controls controls)
    : form_(form)
    , controls_(controls)
    , bestScores_(std::make_unique<WindowBestScoreUi>(form))
{
}

WindowEffects::~WindowEffects() = default;

void WindowEffects::ShowPauseBanner(bool shown)
{
    form_.ShowPauseBanner(shown);
}

void WindowEffects::HideGameOver()
{
    form_.ShowGameOverBanner(false);
}

void WindowEffects::WatchingChanged(const QString& banner)
{
    const bool watching = !banner.isEmpty();
    controls_.Menu.SetWatching(watching);
    form_.ShowReplayBanner(banner);
    if (!watching)
        form_.UpdateGameSettings();
    form_.RepaintWell();
}

void WindowEffects::ShowNote(const QString& text)
{
    form_.ShowLevelBanner(text);
}

void WindowEffects::Trace(const char* what, int value) const
{
    form_.Trace(what, value);
}

void WindowEffects::PlaySound(SoundEvent event)
{
    form_.Sound().Play(event);
}

void WindowEffects::CaptureInput()
{
    controls_.Input.Capture();
}

void WindowEffects::ReleaseInput()
{
    controls_.Input.Release();
}

void WindowEffects::GameRunningChanged(bool running)
{
    controls_.Menu.SetGameRunning(running, form_.Messages());
    form_.Trace("playing", running);
}

void WindowEffects::HaltChanged(bool halted)
{
    controls_.Input.HaltChanged(halted);
}

void WindowEffects::ShowLevelBanner(int level)
{
    form_.ShowLevelBanner(form_.Messages()[MessageId::Level] + u" "_s + QString::number(level));
}

void WindowEffects::PlayNextTrack()
{
    form_.Sound().PlayNextTrack();
}

void WindowEffects::ShowSpecialIndicator(bool shown)
{
    controls_.SmileI.setVisible(shown);
}

void WindowEffects::CounterCaptionChanged(CounterKind kind)
{
    const MessageId caption = kind == CounterKind::Blocks ? MessageId::Blocks : MessageId::Lines;
    controls_.Panel.LinesBlocksLbl->setText(form_.Messages()[caption]);
}

void WindowEffects::ShowValues()
{
    controls_.Panel.ShowValues();
}

void WindowEffects::RefreshValues()
{
    GameSession& session = form_.Session();
    if (!session.HasWell())
        return;
    const TScoresWindow& scores = session.Glass().Scores();
    controls_.Panel.SetValues(scores.GameScore(), scores.GameLevel(), scores.ToGo());
}

void WindowEffects::PreviewChanged()
{
    controls_.Background.PreviewChanged();
    // Scripts place one figure after another by it.
    if (form_.Session().HasWell())
        form_.Trace("figures", static_cast<int>(form_.Session().Glass().FiguresEntered()));
}

void WindowEffects::ShowGameOver()
{
    form_.ShowGameOverBanner(true);
}

void WindowEffects::WellChanged()
{
    form_.RequestWellRepaint();
}

}  // namespace brikkon
