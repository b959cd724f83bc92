/*
 * Gives the tests a glass that they can set up from text and read back as text, and effects that
 * write down each call instead of performing it. Restore() turns a Board into a snapshot and hands
 * it to the glass, Well() goes the other way, and the tests filter the effects log with Only().
 */
#include "GlassTestSupport.h"

#include "core/Shapes.h"

#include <algorithm>
#include <stdexcept>

namespace brikkon::test {

void RecordingEffects::PlaySound(SoundEvent e)
{
    // Indexed by the value of the event, so the names must keep the order of SoundEvent, and a new
    // event needs a name here.
    static const char* const names[] = {"Drop", "Shot", "Turn", "Removal", "LevelUp", "GameOver"};
    log.push_back(std::string("sound:") + names[static_cast<int>(e)]);
}

bool RecordingEffects::ConfirmStop()
{
    log.push_back("confirm");
    return confirmAnswer;
}

bool RecordingEffects::EnterBestScore(uint32_t score, Variant variant)
{
    log.push_back("best:" + std::to_string(score) + ":" + std::to_string(VariantNumber(variant)));
    return enteredBestScores;
}

std::vector<std::string> RecordingEffects::Only(const std::vector<std::string>& prefixes) const
{
    std::vector<std::string> kept;
    // Entries keep the order of the log, whatever the order of the prefixes, and an empty prefix
    // list keeps nothing.
    for (const std::string& entry : log)
        if (std::any_of(prefixes.begin(), prefixes.end(),
                        [&](const std::string& p) { return entry.rfind(p, 0) == 0; }))
            kept.push_back(entry);
    return kept;
}

Shape ShapeFromText(const std::string& text)
{
    // Four rows of four and three separators make 19 characters. Row r therefore starts at r * 5:
    // row 2, column 1, counted from 0, is character 11.
    if (text.size() != 19)
        throw std::invalid_argument("a shape is four rows of four separated by '/'");
    Shape shape{};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            shape[r][c] = text[static_cast<size_t>(r * 5 + c)] == 'X' ? 1 : 0;
    return shape;
}

GlassTest::GlassTest(Variant variant, int cols, int rows, GameSettings s, uint64_t seed)
    : glass_(std::make_unique<TGlass>(effects, timers_, s, variant, cols, rows,
                                      [seed] { return seed; }))
{
}

void GlassTest::Restore(const Board& board)
{
    GameSnapshot s;
    s.Variant = board.variant;
    s.RowCount = static_cast<int>(board.rows.size());
    // The first row sets the width, so a board needs at least one row and all its rows must be
    // equally long.
    s.ColCount = static_cast<int>(board.rows.front().size());
    s.GameScore = board.score;
    s.ToGo = board.toGo;
    s.GameLevel = board.level;
    // The preview and the block set come from the glass, so the settings given to the constructor
    // outlast the restore.
    s.ShowNextFigure = glass_->Settings().ShowNextFigure;
    s.BlockSet = glass_->Settings().BlockSet;
    // Colour games ignore the board's next figure, as their shape is fixed.
    s.NextShape = Traits(board.variant).Colors ? ColorShape() : ShapeFromText(board.next);
    s.FigureX = board.x;
    s.FigureY = board.y;
    const Shape mask = ShapeFromText(board.figure);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (mask[r][c])
                s.FigureSlots[r][c] = static_cast<uint8_t>(board.picture % 10);
    s.FigurePicture = board.picture;
    s.CurrentSpecial = board.special;
    // Cells go in row by row from the top. A digit is a block with that tag, so '0' is a block too
    // and just '.' is empty.
    for (const std::string& row : board.rows)
        for (char ch : row)
            s.Cells.push_back(ch == '.' ? std::nullopt : std::optional<uint8_t>(ch - '0'));
    glass_->RestoreSnapshot(s);
}

std::vector<std::string> GlassTest::Well() const
{
    std::vector<std::string> rows;
    // The glass counts from 1 but the returned rows from 0, so row 6 is Well()[5].
    for (int r = 1; r <= glass_->RowCount(); ++r) {
        std::string row;
        for (int c = 1; c <= glass_->ColCount(); ++c) {
            const auto& block = glass_->Block(r, c);
            row += block ? static_cast<char>('0' + block->Tag()) : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace brikkon::test
