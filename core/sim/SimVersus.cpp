#include "core/sim/SimVersus.h"

#include "core/HeadlessGame.h"
#include "core/MovesPlayer.h"
#include "core/VersusMatch.h"
#include "core/sim/SimDriver.h"

#include <fstream>
#include <memory>
#include <sstream>

namespace brikkon {

namespace {

// A match of computers always ends, as the fall quickens with the levels;
// this bounds one whose players have stopped, in milliseconds of play.
constexpr std::uint32_t MatchLimitMs = 24u * 60 * 60 * 1000;

// A computer of that strength, or the moves of the file. The seed of each
// computer follows from the match's, so that one seed repeats the match.
// Without a player, `status` says why and `err` has the reason.
std::unique_ptr<VersusPlayer> MakePlayer(const std::string& name, std::uint64_t seed, int side, std::ostream& err,
                                         int& status)
{
    if (const std::optional<Strength> strength = SimStrength(name))
        return std::make_unique<ComputerPlayer>(*strength, seed + 1 + static_cast<std::uint64_t>(side));
    std::ifstream file(name, std::ios::binary);
    std::ostringstream text;
    if (!file || !(text << file.rdbuf())) {
        err << "File reading error.\n";
        status = SimFileError;
        return nullptr;
    }
    std::string moves;
    for (char c : text.str()) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t')
            continue;
        if (!HeadlessGame::IsAction(c)) {
            err << "brikkon-sim: --versus file " << name << " has the action '" << c << "' (use " << HeadlessGame::ActionLetters() << ")\n";
            status = SimBadOption;
            return nullptr;
        }
        moves += c;
    }
    return std::make_unique<MovesPlayer>(std::move(moves));
}

void WriteWell(std::ostream& out, const VersusMatch& match, int side, const std::string& player)
{
    const TGlass& well = match.Well(side);
    std::string name;
    for (char c : player)
        name += c == '"' || c == '\\' ? std::string("\\") + c : std::string(1, c);
    out << "{\"player\":\"" << name << "\",\"score\":" << well.Scores().GameScore()
        << ",\"level\":" << well.Scores().GameLevel() << ",\"togo\":" << well.Scores().ToGo()
        << ",\"figures\":" << well.FiguresEntered() << ",\"lost\":" << (well.Playing() ? "false" : "true")
        << ",\"rows_sent\":" << match.RowsSent(side) << '}';
}

}  // namespace

int RunVersus(const SimOptions& o, std::ostream& out, std::ostream& err)
{
    GameSettings settings;
    settings.StartLevel = o.level;
    settings.Difficulty = o.difficulty;
    settings.ShowNextFigure = o.showNext;
    settings.BlockSet = o.blockSet;
    const std::uint64_t seed = o.seed.value_or(ClockSeed());

    std::array<std::unique_ptr<VersusPlayer>, VersusMatch::Sides> players;
    VersusMatch match(settings, o.variant, o.cols, o.rows, seed);
    for (int side = 0; side < VersusMatch::Sides; ++side) {
        int status = 0;
        players[static_cast<size_t>(side)] = MakePlayer(o.versus[static_cast<size_t>(side)], seed, side, err, status);
        if (!players[static_cast<size_t>(side)])
            return status;
        match.SetPlayer(side, players[static_cast<size_t>(side)].get());
    }
    match.Start();
    match.PlayToEnd(MatchLimitMs);

    out << "{\"variant\":" << VariantNumber(o.variant) << ",\"rows\":" << o.rows << ",\"cols\":" << o.cols
        << ",\"time_ms\":" << match.Now() << ",\"winner\":";
    if (match.Winner())
        out << *match.Winner();
    else
        out << "null";
    out << ",\"wells\":[";
    WriteWell(out, match, 0, o.versus[0]);
    out << ',';
    WriteWell(out, match, 1, o.versus[1]);
    out << "]}\n";
    return 0;
}

}  // namespace brikkon
