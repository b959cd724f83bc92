/*
 * Runs two wells against each other on one shared clock. AdvanceTo goes from one due time to the
 * next, letting the players act and the wells' timers fire, while Send turns one side's removal
 * into garbage rows queued at the other. Decide ends the match once a well no longer plays. Start
 * must come first; until then AdvanceTo does nothing.
 */
#include "core/VersusMatch.h"

#include "core/VersusGarbage.h"

namespace brikkon {

namespace {

// Each side draws its holes from a stream of its own, made from the match's seed.
std::uint64_t HoleSeed(std::uint64_t seed, int side) { return seed ^ (0x9E3779B97F4A7C15ull * std::uint64_t(side + 1)); }

}  // namespace

VersusMatch::Side::Side(VersusMatch& match, int side, const GameSettings& settings, Variant variant, int cols,
                        int rows, std::uint64_t seed)
    : effects(match, side), well(effects, match.clock_, settings, variant, cols, rows, seed),
      holes(HoleSeed(seed, side))
{
}

VersusMatch::VersusMatch(const GameSettings& settings, Variant variant, int cols, int rows, std::uint64_t seed)
    : variant_(variant)
{
    // Both wells get the same seed, while their hole streams differ by side.
    for (int side = 0; side < Sides; ++side)
        sides_[static_cast<size_t>(side)] = std::make_unique<Side>(*this, side, settings, variant, cols, rows, seed);
}

void VersusMatch::SetPlayer(int side, VersusPlayer* player) { sides_[static_cast<size_t>(side)]->player = player; }

void VersusMatch::Start()
{
    for (auto& side : sides_) {
        side->rowsSent = 0;
        side->well.Glass().NewGame();
    }
    started_ = true;
    over_ = false;
    winner_.reset();
    Decide();
}

void VersusMatch::Send(int side, const RemovalReport& removal)
{
    Side& from = *sides_[static_cast<size_t>(side)];
    TGlass& to = Well(1 - side);
    const int rows = GarbageRowsSent(variant_, removal);
    // Outside Color Tetris, 3 rows removed at once send 2, each with a hole drawn for it; a
    // special figure's removal draws nothing from the stream.
    for (int i = 0; i < rows; ++i)
        to.QueueGarbageRow(1 + static_cast<int>(from.holes.Next(static_cast<std::uint32_t>(to.ColCount()))));
    from.rowsSent += rows;
}

std::optional<std::uint32_t> VersusMatch::NextEvent() const
{
    std::optional<std::uint32_t> next;
    auto take = [&](std::optional<std::uint32_t> time) {
        if (time && (!next || *time < *next))
            next = time;
    };
    for (const auto& side : sides_) {
        take(side->well.NextDue());
        if (side->player)
            take(side->player->NextActionTime());
    }
    return next;
}

void VersusMatch::LetPlayersSee()
{
    for (auto& side : sides_)
        if (side->player && side->well.Glass().Playing())
            side->player->Play(side->well.Glass(), clock_);
}

void VersusMatch::Decide()
{
    if (!started_ || over_)
        return;
    const bool lost0 = !Well(0).Playing();
    const bool lost1 = !Well(1).Playing();
    if (!lost0 && !lost1)
        return;
    over_ = true;
    // When both wells have stopped, winner_ stays empty and neither side wins.
    if (lost0 != lost1)
        winner_ = lost0 ? 1 : 0;
    // The winner's figure stays where it is, on show with its score.
    for (auto& side : sides_)
        if (side->well.Glass().Playing())
            side->well.Glass().SetHalted(true);
}

void VersusMatch::AdvanceTo(std::uint32_t time)
{
    if (!started_)
        return;
    // A side played from outside may have changed its well since.
    Decide();
    while (!over_) {
        LetPlayersSee();
        Decide();
        // Asked after the players have acted, since their moves can change what is due next.
        const std::optional<std::uint32_t> next = NextEvent();
        if (over_ || !next || *next > time)
            break;
        // A due time already past does not turn the clock back: at 500, an event due at 480 fires
        // at 500.
        clock_ = std::max(clock_, *next);
        for (auto& side : sides_)
            side->well.FireDue();
        Decide();
    }
    // With events due at 100 and 250, advancing from 0 to 200 stops at 100 and then sets the clock
    // to 200.
    if (!over_ && clock_ < time)
        clock_ = time;
}

}  // namespace brikkon
