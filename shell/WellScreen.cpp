#include "shell/WellScreen.h"

#include "shell/FieldView.h"
#include "shell/PanelLabels.h"
#include "shell/ShadowLabel.h"

namespace brikkon {

WellScreen::WellScreen(const BlockImageList& images, const BackgroundView& background, QWidget* parent)
    : QWidget(parent)
    , field_(new FieldView(images, background, this))
{
    // The field covers the whole screen and paints every pixel of it.
    setAttribute(Qt::WA_NoSystemBackground);
    for (ShadowLabel*& banner : banners_) {
        // The replay's banner stands beside the well, the others over it.
        banner = new ShadowLabel(&banner == &banners_.back() ? parent : this);
        banner->setFont(PanelFont(20));
        banner->SetTextColor(PanelLabels::DesignCaptionColor);
        banner->hide();
    }
    levelTimer_.setInterval(LevelBannerMs);
    connect(&levelTimer_, &QTimer::timeout, this, &WellScreen::HideLevelNote);
}

void WellScreen::Place(const Rect& well, const Rect& replayBanner, const DesignScale& scale)
{
    for (ShadowLabel* banner : banners_)
        banner->setFont(PanelFont(ScaledFontPixels(20, scale)));
    setGeometry(ToQRect(well));
    field_->setGeometry(0, 0, well.Width, well.Height);
    const int height = Banner(WellBanner::Pause).fontMetrics().height();
    Banner(WellBanner::Pause).setGeometry(0, PauseBannerTop(well.Height), well.Width, height);
    Banner(WellBanner::GameOver).setGeometry(0, PauseBannerTop(well.Height), well.Width, height);
    Banner(WellBanner::Level).setGeometry(0, LevelBannerTop(well.Height), well.Width, height);
    // Outside the well, so that it hides none of the replay's blocks and
    // meets none of the other banners.
    Banner(WellBanner::Replay).setGeometry(ToQRect(replayBanner));
}

void WellScreen::SetGlass(const TGlass* glass)
{
    field_->SetGlass(glass);
}

void WellScreen::SetShowBorder(bool shown)
{
    field_->SetShowBorder(shown);
}

void WellScreen::SetShowLandingPlace(bool shown)
{
    field_->SetShowLandingPlace(shown);
}

void WellScreen::Repaint()
{
    field_->update();
}

void WellScreen::RequestRepaint()
{
    field_->RequestRepaint();
}

void WellScreen::ShowPause(bool shown)
{
    ShadowLabel& pause = Banner(WellBanner::Pause);
    if (shown)
        pause.raise();
    pause.setVisible(shown);
}

void WellScreen::ShowLevelNote(const QString& text)
{
    ShadowLabel& level = Banner(WellBanner::Level);
    level.setText(text);
    level.raise();
    level.show();
    if (!levelTimer_.isActive())
        levelTimer_.start();
}

void WellScreen::HideLevelNote()
{
    Banner(WellBanner::Level).hide();
    levelTimer_.stop();
}

void WellScreen::ShowGameOver(bool shown)
{
    ShadowLabel& gameOver = Banner(WellBanner::GameOver);
    // A level or speed note still on show would touch "Game over!" from
    // just above it; the game has ended, so the note goes.
    if (shown) {
        HideLevelNote();
        gameOver.raise();
    }
    gameOver.setVisible(shown);
}

void WellScreen::ShowReplay(const QString& text)
{
    ShadowLabel& replay = Banner(WellBanner::Replay);
    replay.setText(text);
    if (!text.isEmpty())
        replay.raise();
    replay.setVisible(!text.isEmpty());
}

}  // namespace brikkon
