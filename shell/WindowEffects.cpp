#include "shell/WindowEffects.h"

#include "app/PlayerMessages.h"
#include "components/ModalResult.h"
#include "core/TGlass.h"
#include "shell/BackgroundView.h"
#include "shell/FieldView.h"
#include "shell/MainMenu.h"
#include "shell/PanelLabels.h"
#include "shell/ShadowLabel.h"
#include "shell/TMainForm.h"
#include "shell/WindowSound.h"

#include <QLabel>

using namespace Qt::StringLiterals;

namespace brikkon {

WindowEffects::WindowEffects(TMainForm& form)
    : form_(form)
{
}

void WindowEffects::PlaySound(SoundEvent event)
{
    form_.Sound().Play(event);
}

bool WindowEffects::ConfirmStop()
{
    form_.SetPaused(true);
    if (form_.Boxes().Ask(MessageBoxMode::StopPlaying) == mrYes)
        return true;
    form_.SetPaused(form_.PlayerPaused());
    return false;
}

// The best-scores table arrives with its own issue; until then every game
// ends with the game-over banner.
bool WindowEffects::EnterBestScore(uint32_t score, int variant)
{
    return form_.EnterBestScore(score, variant);
}

void WindowEffects::CaptureInput()
{
    form_.Input->Capture();
}

void WindowEffects::ReleaseInput()
{
    form_.Input->Release();
}

void WindowEffects::GameRunningChanged(bool running)
{
    form_.Menu->SetGameRunning(running, form_.Messages());
    form_.Trace("playing", running);
}

void WindowEffects::ClearPause()
{
    form_.lblPause->hide();
    form_.Menu->PauseMenuItem->setChecked(false);
}

void WindowEffects::HaltChanged(bool halted)
{
    form_.Input->HaltChanged(halted);
}

// A second level-up while the banner shows only changes its text: the
// banner goes when the period of the first one ends.
void WindowEffects::ShowLevelBanner(int level)
{
    form_.lblNextLevel->setText(form_.Messages()[MessageId::Level] + u" "_s + QString::number(level));
    form_.lblNextLevel->raise();
    form_.lblNextLevel->show();
    if (!form_.Timer.isActive())
        form_.Timer.start();
}

void WindowEffects::PlayNextTrack()
{
    form_.Sound().PlayNextTrack();
}

void WindowEffects::ShowSpecialIndicator(bool shown)
{
    form_.SmileI->setVisible(shown);
}

void WindowEffects::CounterCaptionChanged(CounterKind kind)
{
    const MessageId caption = kind == CounterKind::Blocks ? MessageId::Blocks : MessageId::Lines;
    form_.Panel->LinesBlocksLbl->setText(form_.Messages()[caption]);
}

void WindowEffects::ShowValues(bool shown)
{
    form_.Panel->ShowValues(shown);
}

void WindowEffects::RefreshValues()
{
    if (!form_.HasGlass())
        return;
    const TScoresWindow& scores = form_.Glass().Scores();
    form_.Panel->SetValues(scores.GameScore(), scores.GameLevel(), scores.ToGo());
}

void WindowEffects::PreviewChanged()
{
    form_.Background->PreviewChanged();
}

void WindowEffects::ShowGameOver()
{
    form_.lblGameOver->raise();
    form_.lblGameOver->show();
}

void WindowEffects::WellChanged()
{
    if (form_.Field)
        form_.Field->RequestRepaint();
}

}  // namespace brikkon
