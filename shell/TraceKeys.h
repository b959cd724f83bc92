#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace brikkon {

// The state lines printed with BRIKKON_TRACE set, each a key and a value.
// End-to-end scripts wait for them: their helper (tests/e2e/support)
// refuses to wait for a key that is not written here.
enum class TraceKey {
    Action,            // a key's move showed: the action's number
    Background,        // a background picture was shown (1) or refused (0)
    BestScoresStored,  // the best-scores file was written
    BlockSet,          // the block set after its dialog
    Closing,           // the desktop asked the program to end
    Destroyed,         // the window is gone
    Figures,           // figures entered into the well so far
    GameMenu,          // the Game menu's caption, after each translation
    Language,          // the language chosen at start-up
    LoadedScore,       // the score of a saved game just loaded
    Music,             // whether the Music folder has tracks
    NamePrompt,        // the best-score name prompt, with the score
    PauseBanner,       // the player's pause shows or goes
    Paused,            // the well waits (the player's pause or the silent hold)
    Playing,           // a game runs or ended
    QuickSave,         // the quick exit's save was written
    ReplayBanner,      // whose replay is on; empty when none
    ReplayKept,        // a best score's replay was kept
    ReplayScore,       // the score a watched replay ended with
    ReplaySpeed,       // the watched replay's speed
    ReplayVerdict,     // how a watched replay ended
    Shown,             // the first paint, with the menu bar's height
    UnreadableFiles,   // settings or best-score files that could not be read
    UserKeys,          // the default keys (1) or the player's own (0)
    VersionDialog,     // the new-version dialog opened
    WellSize,          // the well's columns x rows after its dialog
};

inline constexpr std::array<std::string_view, 26> TraceKeyNames = {
    "action",   "background", "best-scores-stored", "block-set",    "closing",      "destroyed",
    "figures",  "game-menu",  "language",           "loaded-score", "music",        "name-prompt",
    "pause-banner", "paused", "playing",            "quick-save",   "replay-banner", "replay-kept",
    "replay-score", "replay-speed", "replay-verdict", "shown",      "unreadable-files", "user-keys",
    "version-dialog", "well-size",
};

static_assert(TraceKeyNames.size() == static_cast<std::size_t>(TraceKey::WellSize) + 1, "a name for every key");

constexpr std::string_view TraceKeyName(TraceKey key)
{
    return TraceKeyNames[static_cast<std::size_t>(key)];
}

}  // namespace brikkon
