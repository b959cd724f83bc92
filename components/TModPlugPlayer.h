#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace openmpt {
class module;
}

namespace brikkon {

// How far the output has rendered the module it was handed last.
struct MusicProgress {
    double seconds = 0.0;
    bool ended = false;  // the module played to its end and renders nothing more
};

// Where the player's music is heard. The player builds and frees modules on
// the caller's thread; the output only mixes what it is handed.
class MusicOutput {
public:
    virtual ~MusicOutput() = default;
    // Mixes `module` from its current position on (nullptr: silence) and
    // returns the module mixed so far, for the caller to free or keep.
    virtual std::unique_ptr<openmpt::module> ExchangeModule(std::unique_ptr<openmpt::module> module) = 0;
    virtual MusicProgress Progress() const = 0;
};

// Plays one tracker module at a time through a MusicOutput. It knows nothing
// of playlists or timers: the owner decides what to play and polls the
// positions to find the end of a song.
class TModPlugPlayer {
public:
    // Without an output no player can be created: every operation is then a
    // no-op and both positions read 0.
    explicit TModPlugPlayer(MusicOutput* output);
    ~TModPlugPlayer();
    TModPlugPlayer(const TModPlugPlayer&) = delete;
    TModPlugPlayer& operator=(const TModPlugPlayer&) = delete;

    QString SongName;
    // Runs after every Load, whether or not the song could be loaded.
    std::function<void()> OnLoad;

    void Init();
    void Deinit();
    // True when a song is loaded and can be played. A file that cannot be
    // loaded leaves no song, so both positions then read equal.
    bool Load();
    void Play();
    void Stop();
    // Positions share one unit: milliseconds, coarsened for songs longer than
    // 65.5 s so that the end position fits 16 bits and no earlier position
    // can match it after the cut. The current position equals the maximum
    // exactly when the song has ended or no song is loaded.
    std::uint16_t GetMaxPosition() const;
    std::uint16_t GetCurrentPosition() const;

    std::uint32_t PlayerHandle() const { return handle_; }

private:
    void TakeBackModule();
    std::uint32_t PositionUnitMs() const;

    MusicOutput* output_;
    std::uint32_t handle_ = 0;
    std::uint32_t playersCreated_ = 0;
    std::unique_ptr<openmpt::module> module_;  // loaded and not handed to the output
    bool handedOver_ = false;                   // the output mixes the loaded module
    bool endedWhenStopped_ = false;
    double durationMs_ = 0.0;
};

}  // namespace brikkon
