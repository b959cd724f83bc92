// brikkon-server-load: a bounded load generator for brikkon-server on this
// machine. It sends whole submissions (value request, then the encoded
// result), submissions followed by the replay of a recorded game, or
// highscore page requests over keep-alive connections, stops after a number
// of requests or seconds, whichever comes first, and prints the rate and the
// latency percentiles.
#include "core/ReplayFile.h"
#include "protocol/Base32.h"
#include "protocol/ReplayUpload.h"
#include "protocol/ResultMessage.h"
#include "protocol/ScriptRequest.h"
#include "protocol/ValueReply.h"
#include "server/bench/RecordedGame.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

enum class Kind { Submissions, Replays, Pages };

// A recorded game as the game sends it: its variant, its score and its file.
struct SentGame {
    int type;
    std::uint32_t score;
    std::string file;
};

// The defaults stand for options not given. The workers share one Settings by const reference, so
// it must be complete, games included, before they start.
struct Settings {
    std::string host = "127.0.0.1";
    int port = 8642;
    Kind kind = Kind::Submissions;
    int figures = 200;
    std::vector<SentGame> games{};
    int count = 10000;
    int connections = 8;
    double seconds = 30;
};

// What the workers hand back. The mutex guards latencies only; errors is atomic, so a failure can
// be counted without the lock.
struct Tally {
    std::mutex mutex;
    std::vector<double> latencies; // milliseconds, one per submission or page
    std::atomic<int> errors{0};
};

// True only for status 200; no reply at all counts as a failure too. A null body means that the
// caller does not need the text.
bool Get(httplib::Client& client, const std::string& target, std::string* body)
{
    const auto reply = client.Get(target);
    if (!reply || reply->status != 200)
        return false;
    if (body)
        *body = reply->body;
    return true;
}

// A submission, of a made-up score or of a recorded game's, whose replay
// then follows.
bool Submit(httplib::Client& client, unsigned serial, const SentGame* game)
{
    std::string reply;
    if (!Get(client, brikkon::ScriptTarget(brikkon::ValueQuery()), &reply) || !reply.starts_with(brikkon::OkStatus))
        return false;
    // Without a game the serial makes up the result. The product wraps as unsigned arithmetic
    // does, and the remainder keeps the score below 1000000: serial 1 gives 435761. The value p
    // from the first reply ties the result, and the replay sent after it, to this submission.
    const brikkon::ResultMessage message{.type = game ? game->type : static_cast<int>(serial % 7),
                                         .name = "player" + std::to_string(serial % 10000),
                                         .score = std::to_string(game ? game->score : (serial * 2654435761u) % 1000000),
                                         .p = brikkon::ReadValueReply(reply).p,
                                         .country = "Loopback"};
    std::string answer;
    // The result has to be accepted before its replay is sent; any other answer ends the
    // submission as failed.
    if (!Get(client, brikkon::ScriptTarget(brikkon::ResultQuery(brikkon::EncodeBase32(brikkon::BuildResultMessage(message)))),
             &answer) ||
        answer != "OK|")
        return false;
    if (!game)
        return true;
    const auto played = client.Post(brikkon::ScriptTarget(brikkon::ReplayQuery(message.p)), game->file,
                                     std::string(brikkon::ReplayMimeType));
    // Status 200 alone is not enough: the body must also be the reply for a replay that was
    // played.
    return played && played->status == 200 && played->body == brikkon::ReplayPlayedReply;
}

// Games of every variant, each as long as `figures` figures or its end.
std::vector<SentGame> RecordGames(int figures)
{
    std::vector<SentGame> games;
    // The remainder makes the variants take turns, and the seeds 1000 to 1027 differ for each
    // game, so a variant that comes round again is given another seed.
    for (int i = 0; i < 28; ++i) {
        const auto variant = brikkon::VariantFromNumber(i % brikkon::VariantCount);
        const brikkon::Replay replay = brikkon::server::PlayRecordedGame(variant, 1000 + std::uint64_t(i), figures);
        const auto file = brikkon::EncodeReplay(replay);
        games.push_back({i % brikkon::VariantCount, replay.Result.Score, std::string(file.begin(), file.end())});
    }
    return games;
}

// The body of one worker thread, with a connection of its own. It takes serials until they reach
// the count or the deadline passes, and adds its latencies to the tally once, at the end.
void Work(const Settings& settings, std::atomic<int>& next, Clock::time_point deadline, Tally& tally)
{
    httplib::Client client(settings.host, settings.port);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    client.set_read_timeout(10);
    std::vector<double> latencies;
    // The shared counter gives each serial to one worker only. Every worker leaves with a serial
    // it does not use, so next ends above the number of requests made. The deadline is looked at
    // between requests; one already under way is finished.
    for (int serial = next++; serial < settings.count && Clock::now() < deadline; serial = next++) {
        const auto start = Clock::now();
        // The recorded games are used in turn: with 28 of them, serial 30 sends game 2. The
        // remainder needs a list that is not empty, which main fills before it starts the workers
        // for this kind.
        const SentGame* game =
            settings.kind == Kind::Replays ? &settings.games[std::size_t(serial) % settings.games.size()] : nullptr;
        const bool ok = settings.kind == Kind::Pages
                            ? Get(client, brikkon::ScriptTarget(brikkon::PageQuery(brikkon::VariantFromNumber(serial % 7))), nullptr)
                            : Submit(client, static_cast<unsigned>(serial), game);
        // One latency covers the whole submission, so two requests, or three with a replay. Failed
        // ones are timed as well.
        latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (!ok)
            ++tally.errors;
    }
    // Locked once per worker, after its last request, so that waiting for the lock never shows in
    // the measured times.
    std::lock_guard lock(tally.mutex);
    tally.latencies.insert(tally.latencies.end(), latencies.begin(), latencies.end());
}

int WriteGames(const std::vector<SentGame>& games, const std::string& folder)
{
    std::filesystem::create_directories(folder);
    for (const SentGame& game : games) {
        const auto path = std::filesystem::path(folder) /
                          ("brikkon-" + std::to_string(game.type) + "-" + std::to_string(game.score) + ".bkr");
        std::ofstream out(path, std::ios::binary);
        out.write(game.file.data(), static_cast<std::streamsize>(game.file.size()));
        // The stream buffers what it is given, so a failed write may show only at the flush. The
        // first failure ends the run with status 1 and leaves the files already written.
        if (!out.flush())
            return 1;
    }
    return 0;
}

// Expects the values in ascending order. An empty list gives 0 and must be caught first, since
// size() - 1 would wrap round.
double Percentile(const std::vector<double>& sorted, double fraction)
{
    if (sorted.empty())
        return 0;
    // Adding 0.5 before the cut rounds to the nearest index: for 10 values and 0.90, 8.1 + 0.5 =
    // 8.6 gives index 8, the ninth smallest.
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(index, sorted.size() - 1)];
}

int Usage(FILE* to, int status)
{
    std::fputs("Usage: brikkon-server-load [--port N] [--pages | --replays] [--figures N] [--count N]\n"
               "                           [--connections N] [--seconds S]\n"
               "       brikkon-server-load --write-games DIR [--figures N]\n"
               "Sends N submissions (with --replays, each followed by the replay of a recorded\n"
               "game of at most N figures; with --pages, N highscore page requests instead) to\n"
               "127.0.0.1, stopping after S seconds at the latest. --write-games writes the\n"
               "recorded games, in the order they are sent, to DIR as brikkon-VARIANT-SCORE.bkr.\n",
               to);
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    Settings settings;
    std::string writeTo;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--pages" || option == "--replays") {
            settings.kind = option == "--pages" ? Kind::Pages : Kind::Replays;
            continue;
        }
        if (option == "--help")
            return Usage(stdout, 0);
        if (option == "--version") {
            std::puts("brikkon-server-load " BRIKKON_VERSION);
            return 0;
        }
        // The options from here on take a value, so the flags without one have to be handled
        // above. An unknown word in last place ends here too.
        if (i + 1 == argc)
            return Usage(stderr, 2);
        const char* value = argv[++i];
        if (option == "--port")
            settings.port = std::atoi(value);
        else if (option == "--count")
            settings.count = std::atoi(value);
        else if (option == "--connections")
            settings.connections = std::clamp(std::atoi(value), 1, 64);
        else if (option == "--seconds")
            settings.seconds = std::atof(value);
        else if (option == "--figures")
            settings.figures = std::max(1, std::atoi(value));
        else if (option == "--write-games")
            writeTo = value;
        else
            return Usage(stderr, 2);
    }

    if (!writeTo.empty())
        return WriteGames(RecordGames(settings.figures), writeTo);
    // Recorded before the clock starts, so that playing the games counts neither towards the
    // deadline nor towards the rate.
    if (settings.kind == Kind::Replays)
        settings.games = RecordGames(settings.figures);
    Tally tally;
    std::atomic<int> next{0};
    const auto start = Clock::now();
    const auto deadline = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(settings.seconds));
    std::vector<std::thread> workers;
    // A thread copies its arguments, and the atomic counter and the mutex in the tally cannot be
    // copied, hence the reference wrappers. The joins below keep the referenced locals alive for
    // as long as a worker uses them.
    for (int i = 0; i < settings.connections; ++i)
        workers.emplace_back(Work, std::cref(settings), std::ref(next), deadline, std::ref(tally));
    for (auto& worker : workers)
        worker.join();
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();

    // All workers have joined, so no lock is needed. Percentile relies on this order, and so does
    // the maximum, read from the back.
    std::sort(tally.latencies.begin(), tally.latencies.end());
    const auto done = tally.latencies.size();
    std::printf("%s: %zu in %.2f s over %d connections = %.0f/s, %d failed; latency ms p50 %.2f p90 %.2f p99 %.2f max %.2f\n",
                settings.kind == Kind::Pages     ? "pages"
                : settings.kind == Kind::Replays ? "submissions with replays"
                                                 : "submissions",
                done, elapsed, settings.connections,
                static_cast<double>(done) / elapsed, tally.errors.load(), Percentile(tally.latencies, 0.50),
                Percentile(tally.latencies, 0.90), Percentile(tally.latencies, 0.99),
                tally.latencies.empty() ? 0.0 : tally.latencies.back());
    // A single failed request is enough for status 1, so a script can tell.
    return tally.errors.load() == 0 ? 0 : 1;
}
