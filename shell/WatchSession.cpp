/*
 * Joins a well, manual timers and a playback into one watched replay. The well is built first
 * because the playback holds a reference to it, and the well reports its effects back to this
 * object. Nothing is shown until Start.
 */
#include "shell/WatchSession.h"

#include "core/TGlass.h"
#include "shell/ReplayPlayback.h"
#include "shell/SessionView.h"

namespace brikkon {

WatchSession::WatchSession(SessionView& view, Replay replay, PlayClock::Source now, std::function<void()> clearPause,
                           std::function<void()> ended)
    : view_(view)
    , clearPause_(std::move(clearPause))
{
    // Made plain: the replay's start, once checked, gives the well its size,
    // variant and settings.
    const ReplayStart plain{};
    glass_ = std::make_unique<TGlass>(static_cast<GameEffects&>(*this), timers_, plain.Settings, plain.Variant,
                                      plain.ColCount, plain.RowCount);
    playback_ = std::make_unique<ReplayPlayback>(*glass_, std::move(replay), std::move(now), std::move(ended));
}

WatchSession::~WatchSession() = default;

bool WatchSession::Start()
{
    // Set before the playback starts, so that effects raised while it starts are shown too.
    live_ = true;
    return playback_->Start();
}

bool WatchSession::Playing() const
{
    return glass_->Playing();
}

void WatchSession::SetPaused(bool paused)
{
    playback_->SetPaused(paused);
}

void WatchSession::EndGame(bool audible)
{
    if (!glass_->Playing())
        return;
    // PlaySound reads this flag during EndGame; it is cleared afterwards so that later sounds are
    // heard.
    silent_ = !audible;
    glass_->EndGame();
    silent_ = false;
}

}  // namespace brikkon
