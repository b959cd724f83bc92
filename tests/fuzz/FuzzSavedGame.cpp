// Saved games: whatever the reader takes must restore, play on, and save
// into a file that reads back as the same game after every step.
#include "core/HeadlessGame.h"
#include "core/SavedGameFile.h"
#include "tests/fuzz/FuzzCheck.h"

#include <string_view>

using namespace brikkon;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::optional<GameSnapshot> game = DecodeGame(std::span(data, size));
    if (!game)
        return 0;
    FUZZ_CHECK(DecodeGame(EncodeGame(*game)) == game);

    GameSettings settings;
    settings.ShowNextFigure = game->ShowNextFigure;
    settings.BlockSet = game->BlockSet;
    HeadlessGame play(settings, game->Variant, game->ColCount, game->RowCount, [] { return 1ull; });
    play.Glass().RestoreSnapshot(*game);
    // A shot or a drop first, while the loaded figure is still the file's.
    for (char action : std::string_view("STLRUDTSLLSRRTT")) {
        play.Apply(action);
        if (!play.Glass().Playing())
            break;
        const GameSnapshot now = play.Glass().TakeSnapshot();
        FUZZ_CHECK(DecodeGame(EncodeGame(now)) == now);
    }
    return 0;
}
