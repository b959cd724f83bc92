#pragma once

#include "shell/FieldLayout.h"

#include <QTimer>
#include <QWidget>

#include <array>

namespace brikkon {

class BackgroundView;
class BlockImageList;
class FieldView;
class ShadowLabel;
class TGlass;

// The banners over (and, for a replay, beside) a well, in their stacking
// order of the design.
enum class WellBanner { Pause, Level, GameOver, Replay };
inline constexpr std::size_t WellBannerCount = 4;

// One well on the window: its field, the banners that belong to it (the
// player's pause, a level-up or the replay's speed, game over, whose replay
// is on) and the timer that takes the level banner down. A session's view
// drives it; the window only places it.
class WellScreen : public QWidget {
    Q_OBJECT
public:
    // How long a level-up or speed note stays.
    static constexpr int LevelBannerMs = 3000;

    // The replay's banner lies outside the well, on `background`.
    WellScreen(const BlockImageList& images, const BackgroundView& background, QWidget* parent);

    // The well's place on the background at `scale`; `replayBanner` is the
    // replay banner's, outside the well.
    void Place(const Rect& well, const Rect& replayBanner, const DesignScale& scale);

    FieldView& Field() { return *field_; }
    const FieldView& Field() const { return *field_; }
    // The well shown; null until there is one.
    void SetGlass(const TGlass* glass);
    void SetShowBorder(bool shown);
    void SetShowLandingPlace(bool shown);
    // Painted again: now, or with the next frame.
    void Repaint();
    void RequestRepaint();

    // The player's pause shows or goes.
    void ShowPause(bool shown);
    // A short note on the level banner for its period; a second one while
    // it shows only changes its text.
    void ShowLevelNote(const QString& text);
    void HideLevelNote();
    void ShowGameOver(bool shown);
    // Whose replay is on; empty hides the banner.
    void ShowReplay(const QString& text);

    ShadowLabel& Banner(WellBanner banner) const { return *banners_[static_cast<std::size_t>(banner)]; }
    const std::array<ShadowLabel*, WellBannerCount>& Banners() const { return banners_; }
    const QTimer& LevelBannerTimer() const { return levelTimer_; }

private:
    FieldView* field_;
    std::array<ShadowLabel*, WellBannerCount> banners_{};
    QTimer levelTimer_;
};

}  // namespace brikkon
