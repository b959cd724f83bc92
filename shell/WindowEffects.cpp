/*
 * Passes the effects of a game or a replay on to the window's widgets, sound, input and trace.
 * ShowWell picks the well on show and must come first for the score and preview calls to have
 * something to read. Counters take two steps: RefreshValues copies them from the well into the
 * panel, and ShowValues has the panel show them. Most other methods forward a single call.
 */
#include "shell/WindowEffects.h"

#include "core/TGlass.h"
#include "lang/MessageTable.h"
#include "shell/BackgroundView.h"
#include "shell/MainMenu.h"
#include "shell/PanelLabels.h"
#include "shell/PlayerInput.h"
#include "shell/ShadowLabel.h"
#include "shell/Tracer.h"
#include "shell/WellScreen.h"
#include "shell/WindowSound.h"

#include <QLabel>

using namespace Qt::StringLiterals;

namespace brikkon {

WindowEffects::WindowEffects(Controls controls, Services services)
    : c_(controls)
    , s_(services)
{
}

WindowEffects::~WindowEffects() = default;

void WindowEffects::ShowWell(const TGlass& glass)
{
    // Kept as a plain pointer and not owned: the well must stay alive until another one replaces
    // it here.
    shown_ = &glass;
    c_.Screen.SetGlass(&glass);
    c_.Background.SetNextWindow(&glass.NextWindow());
    // The new well may be of another variant than the last one, so its counter caption is set
    // along with it.
    CounterCaptionChanged(Traits(glass.Variant()).Counter);
}

void WindowEffects::ShowPauseBanner(bool shown)
{
    c_.Screen.ShowPause(shown);
    // Keeps the menu's tick in step with the banner, however the pause came about; setChecked does
    // not emit triggered.
    c_.Menu.PauseMenuItem->setChecked(shown);
}

void WindowEffects::HideGameOver()
{
    c_.Screen.ShowGameOver(false);
}

void WindowEffects::WatchingChanged(const QString& banner)
{
    // An empty banner means that no replay is on, and it is traced as well, so a script can see
    // the replay end.
    const bool watching = !banner.isEmpty();
    c_.Menu.SetWatching(watching);
    c_.Screen.ShowReplay(banner);
    s_.Trace(TraceKey::ReplayBanner, banner);
    c_.Screen.Repaint();
}

void WindowEffects::ShowNote(const QString& text)
{
    c_.Screen.ShowLevelNote(text);
}

void WindowEffects::BeginPlayerMove(bool figureOnly)
{
    // Made before the move, so that EndPlayerMove can tell whether the field changed since; a
    // second begin replaces the first.
    move_.emplace(c_.Screen.Field(), figureOnly);
}

bool WindowEffects::EndPlayerMove()
{
    // Without a matching BeginPlayerMove the answer is false.
    const bool changed = move_ && move_->Changed();
    move_.reset();
    return changed;
}

void WindowEffects::Trace(TraceKey key, int value) const
{
    s_.Trace(key, value);
}

void WindowEffects::PlaySound(SoundEvent event)
{
    s_.Sound.Play(event);
}

void WindowEffects::CaptureInput()
{
    c_.Input.Capture();
}

void WindowEffects::ReleaseInput()
{
    c_.Input.Release();
}

void WindowEffects::GameRunningChanged(bool running)
{
    c_.Menu.SetGameRunning(running, s_.Texts);
    s_.Trace(TraceKey::Playing, running);
}

void WindowEffects::HaltChanged(bool halted)
{
    c_.Input.HaltChanged(halted);
}

void WindowEffects::ShowLevelBanner(int level)
{
    c_.Screen.ShowLevelNote(s_.Texts[MessageId::Level] + u" "_s + QString::number(level));
}

void WindowEffects::PlayNextTrack()
{
    s_.Sound.PlayNextTrack();
}

void WindowEffects::ShowSpecialIndicator(bool shown)
{
    c_.SmileI.setVisible(shown);
}

void WindowEffects::CounterCaptionChanged(CounterKind kind)
{
    // Each kind other than Blocks gets the Lines caption.
    const MessageId caption = kind == CounterKind::Blocks ? MessageId::Blocks : MessageId::Lines;
    c_.Panel.LinesBlocksLbl->setText(s_.Texts[caption]);
}

void WindowEffects::ShowValues()
{
    c_.Panel.ShowValues();
}

void WindowEffects::RefreshValues()
{
    // Before the first ShowWell there are no scores to read, and the panel keeps its values.
    if (!shown_)
        return;
    const TScoresWindow& scores = shown_->Scores();
    c_.Panel.SetValues(scores.GameScore(), scores.GameLevel(), scores.ToGo());
}

void WindowEffects::PreviewChanged()
{
    c_.Background.PreviewChanged();
    // Scripts place one figure after another by it.
    if (shown_)
        s_.Trace(TraceKey::Figures, static_cast<int>(shown_->FiguresEntered()));
}

void WindowEffects::ShowGameOver()
{
    c_.Screen.ShowGameOver(true);
}

void WindowEffects::WellChanged()
{
    c_.Screen.RequestRepaint();
}

}  // namespace brikkon
