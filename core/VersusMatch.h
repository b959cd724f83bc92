#pragma once

#include "core/ClockedWell.h"
#include "core/Random.h"
#include "core/VersusPlayer.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace brikkon {

// Two wells played against each other headless, on one play clock. Both
// are made with the same settings, size and seed, so both get the same
// figures; every removal sends garbage rows (GarbageRowsSent) to the other
// well, each with its hole in a column the sender's own draw chooses, and
// they rise there at its next landing. The first well that cannot take a
// new figure loses. A side is played by a VersusPlayer or, without one,
// from outside between two calls of AdvanceTo (the window's keys on Well).
class VersusMatch {
public:
    static constexpr int Sides = 2;

    VersusMatch(const GameSettings& settings, Variant variant, int cols, int rows, std::uint64_t seed);
    VersusMatch(const VersusMatch&) = delete;
    VersusMatch& operator=(const VersusMatch&) = delete;

    // The player of a side, or none; it must outlive the match or be
    // replaced first.
    void SetPlayer(int side, VersusPlayer* player);
    // Starts a game in both wells at the clock's time; again after the end,
    // a new match on the same clock (the same figures again).
    void Start();

    // Precondition for all: 0 <= side < Sides.
    TGlass& Well(int side) { return sides_[static_cast<size_t>(side)]->well.Glass(); }
    const TGlass& Well(int side) const { return sides_[static_cast<size_t>(side)]->well.Glass(); }
    int RowsSent(int side) const { return sides_[static_cast<size_t>(side)]->rowsSent; }

    // Milliseconds of play since the match was made.
    std::uint32_t Now() const { return clock_; }
    // Runs the wells' timers and the players in the order of their times up
    // to `time`, and stops at the moment the match is decided.
    void AdvanceTo(std::uint32_t time);
    // Runs until the match is decided or `limit` is reached.
    void PlayToEnd(std::uint32_t limit) { AdvanceTo(limit); }

    bool Over() const { return over_; }
    // The side whose opponent could not take a figure; empty while the match
    // runs, and when both wells ended at the same moment.
    std::optional<int> Winner() const { return winner_; }

private:
    // Answers the well's effects: removals send garbage, no stop question,
    // no best scores.
    class SideEffects : public GameEffects {
    public:
        SideEffects(VersusMatch& match, int side) : match_(match), side_(side) {}
        void RemovalMade(const RemovalReport& removal) override { match_.Send(side_, removal); }
        bool ConfirmStop() override { return false; }
        bool EnterBestScore(uint32_t, Variant) override { return false; }

    private:
        VersusMatch& match_;
        int side_;
    };

    struct Side {
        Side(VersusMatch& match, int side, const GameSettings& settings, Variant variant, int cols, int rows,
             std::uint64_t seed);
        SideEffects effects;
        ClockedWell well;
        Random holes;
        VersusPlayer* player = nullptr;
        int rowsSent = 0;
    };

    void Send(int side, const RemovalReport& removal);
    std::optional<std::uint32_t> NextEvent() const;
    void LetPlayersSee();
    void Decide();

    std::uint32_t clock_ = 0;
    Variant variant_;
    std::array<std::unique_ptr<Side>, Sides> sides_;
    bool started_ = false;
    bool over_ = false;
    std::optional<int> winner_;
};

}  // namespace brikkon
