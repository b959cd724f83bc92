/*
 * Loads music modules through libopenmpt and passes them to and from a MusicOutput. One side holds
 * the module at a time: Play hands it over, Stop, Load and Deinit take it back, and handedOver_
 * tells which side has it. Init comes first, since Play and Stop do nothing while handle_ is 0.
 */
#include "components/TModPlugPlayer.h"

#include <QFile>

#include <libopenmpt/libopenmpt.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <streambuf>

namespace brikkon {

namespace {

// libopenmpt writes its warnings about odd files to a stream it keeps a
// reference to for the module's lifetime; music failures are silent here.
std::ostream& SilentLog()
{
    // Claims every character as written, so the stream never enters an error state.
    struct NullBuffer : std::streambuf {
        int overflow(int c) override { return traits_type::not_eof(c); }
    };
    // Static, because modules keep referring to the stream after this call; the buffer is made
    // first and so outlives the stream.
    static NullBuffer buffer;
    static std::ostream stream(&buffer);
    return stream;
}

std::unique_ptr<openmpt::module> LoadModule(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray data = file.readAll();
    try {
        auto module = std::make_unique<openmpt::module>(data.constData(), static_cast<std::size_t>(data.size()),
                                                        SilentLog(),
                                                        std::map<std::string, std::string>{{"play.at_end", "stop"}});
        return module;
    } catch (const std::exception&) {
        // Data the library rejects ends like an unreadable file, with a null module.
        return nullptr;
    }
}

}  // namespace

TModPlugPlayer::TModPlugPlayer(MusicOutput* output) : output_(output) {}

TModPlugPlayer::~TModPlugPlayer()
{
    Deinit();
}

void TModPlugPlayer::Init()
{
    if (handle_ != 0)
        Deinit();
    if (output_ != nullptr)
        handle_ = ++playersCreated_;
}

void TModPlugPlayer::Deinit()
{
    if (handle_ == 0)
        return;
    // Must come before the reset, or the output would keep the module.
    TakeBackModule();
    module_.reset();
    durationMs_ = 0.0;
    handle_ = 0;
}

bool TModPlugPlayer::Load()
{
    if (handle_ != 0 && !SongName.isEmpty()) {
        // The old song comes back before module_ is replaced; later it would overwrite the new
        // one.
        TakeBackModule();
        module_ = LoadModule(SongName);
        durationMs_ = module_ ? module_->get_duration_seconds() * 1000.0 : 0.0;
        endedWhenStopped_ = false;
    }
    const bool ready = handle_ != 0 && module_ != nullptr;
    // Called after a failed load too.
    if (OnLoad)
        OnLoad();
    return ready;
}

void TModPlugPlayer::Play()
{
    if (handle_ == 0)
        return;
    if (module_ && !handedOver_) {
        // The output hands back whatever it held; after TakeBackModule that is nothing.
        output_->ExchangeModule(std::move(module_));
        handedOver_ = true;
    }
}

void TModPlugPlayer::Stop()
{
    if (handle_ == 0)
        return;
    TakeBackModule();
}

void TModPlugPlayer::TakeBackModule()
{
    if (!handedOver_)
        return;
    // Read while the output still holds the module, for GetCurrentPosition to use after the stop.
    endedWhenStopped_ = output_->Progress().ended;
    module_ = output_->ExchangeModule(nullptr);
    handedOver_ = false;
}

std::uint32_t TModPlugPlayer::PositionUnitMs() const
{
    // Whole milliseconds per step, so that the length fits 16 bits: 200,000 ms gives 4 and a
    // maximum position of 50,000.
    return static_cast<std::uint32_t>(std::max(1.0, std::ceil(durationMs_ / std::numeric_limits<std::uint16_t>::max())));
}

std::uint16_t TModPlugPlayer::GetMaxPosition() const
{
    if (handle_ == 0)
        return 0;
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(durationMs_) / PositionUnitMs());
}

std::uint16_t TModPlugPlayer::GetCurrentPosition() const
{
    if (handle_ == 0)
        return 0;
    const std::uint16_t end = GetMaxPosition();
    MusicProgress progress;
    if (handedOver_)
        progress = output_->Progress();
    else if (module_)
        progress = {module_->get_position_seconds(), endedWhenStopped_};
    else
        return end;  // nothing loaded reads as a finished song
    if (progress.ended || end == 0)
        return end;
    // The duration is an estimate: a song still sounding must never read as ended.
    const auto position = static_cast<std::uint32_t>(progress.seconds * 1000.0) / PositionUnitMs();
    // With an end of 50,000, a song sounding at 200,500 ms reads 49,999, not 50,125. An end of 0
    // has returned above, so the subtraction cannot wrap.
    return static_cast<std::uint16_t>(std::min<std::uint32_t>(position, end - 1u));
}

}  // namespace brikkon
