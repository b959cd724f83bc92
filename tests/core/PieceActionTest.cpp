#include "core/HeadlessGame.h"
#include "core/PieceAction.h"

#include <gtest/gtest.h>

#include <vector>

namespace brikkon {
namespace {

// The actions in the replay the game records, whatever else it holds.
std::vector<PieceAction> RecordedActions(HeadlessGame& game)
{
    game.Glass().EndGame();
    std::vector<PieceAction> actions;
    for (const ReplayEvent& event : game.Record().Finished().value().Events)
        if (const PieceAction action = PieceActionOfReplayKind(event.kind); action != PieceAction::None)
            actions.push_back(action);
    return actions;
}

// A letter of a move script, the action it names and the event the well
// records for it must all be the same move, or scripts and replays would
// play another game than the keys did.
TEST(PieceAction, LetterActionAndRecordedEventNameTheSameMove)
{
    const struct {
        char letter;
        PieceAction action;
    } cases[] = {{'L', PieceAction::MoveLeft}, {'R', PieceAction::MoveRight}, {'D', PieceAction::Down},
                 {'U', PieceAction::Rotate}, {'S', PieceAction::Drop}, {'B', PieceAction::RotateBack}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.letter);
        EXPECT_EQ(PieceActionOfLetter(c.letter), c.action);
        HeadlessGame game(GameSettings{}, Variant::Tetris, 10, 20, [] { return std::uint64_t(7); });
        game.Record();
        game.Glass().NewGame();
        ASSERT_TRUE(game.Apply(c.letter));
        EXPECT_EQ(RecordedActions(game), std::vector{c.action});
    }
    EXPECT_EQ(PieceActionOfLetter('T'), PieceAction::None) << "a tick is no action";
    EXPECT_EQ(PieceActionOfLetter('l'), PieceAction::None);
}

}  // namespace
}  // namespace brikkon
