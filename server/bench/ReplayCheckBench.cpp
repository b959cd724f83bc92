// The server's check of one sent replay of a 10,000-figure game, through the
// service as a POST is answered: the replay is read, played to its end on
// the checking thread and stored with its result. Each iteration gets a
// freshly stored result of its own, outside the timing.
#include "core/ReplayFile.h"
#include "server/HighscoreService.h"
#include "server/bench/RecordedGame.h"
#include "protocol/Base32.h"
#include "protocol/ResultMessage.h"
#include "protocol/ScriptRequest.h"
#include "protocol/ValueReply.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace brikkon::server {
namespace {

// The automatic player outlives 10,000 figures in these two variants.
const Replay& LongGame(Variant variant)
{
    static const Replay colors = PlayRecordedGame(Variant::ColorTetris, 77, 10000);
    static const Replay kids = PlayRecordedGame(Variant::KidsTetris, 77, 10000);
    return variant == Variant::ColorTetris ? colors : kids;
}

void CheckThroughTheService(benchmark::State& state, Variant variant)
{
    const Replay& game = LongGame(variant);
    const auto encoded = EncodeReplay(game);
    const std::string file(encoded.begin(), encoded.end());
    const auto folder = std::filesystem::temp_directory_path() / ("brikkon-replay-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    {
        const auto store = OpenResultStore("sqlite:" + (folder / "results.db").string());
        HighscoreService service(*store, TokenSigner("a benchmark's secret, long enough"), {"4.12", "", {0, 0, 0}, {}});
        for (auto _ : state) {
            state.PauseTiming();
            const std::string p = ReadValueReply(service.Handle(ScriptTarget(ValueQuery()), "127.0.0.1").body).p;
            const ResultMessage result{.type = VariantNumber(variant), .name = "bench",
                                       .score = std::to_string(game.Result.Score), .p = p, .country = ""};
            service.Handle(ScriptTarget(ResultQuery(EncodeBase32(BuildResultMessage(result)))), "127.0.0.1");
            state.ResumeTiming();
            const Reply reply = service.HandlePost(ScriptTarget(ReplayQuery(p)), "127.0.0.1",
                                                   ReplayMimeType, file);
            if (reply.status != 200)
                state.SkipWithError(reply.body.c_str());
        }
    }
    std::filesystem::remove_all(folder);
    state.counters["figures"] = game.Result.Figures;
    state.counters["events"] = static_cast<double>(game.Events.size());
    state.counters["bytes"] = static_cast<double>(file.size());
}

void BM_CheckColorTetrisReplayOf10000Figures(benchmark::State& state) { CheckThroughTheService(state, Variant::ColorTetris); }
void BM_CheckKidsTetrisReplayOf10000Figures(benchmark::State& state) { CheckThroughTheService(state, Variant::KidsTetris); }
BENCHMARK(BM_CheckColorTetrisReplayOf10000Figures)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckKidsTetrisReplayOf10000Figures)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace brikkon::server
