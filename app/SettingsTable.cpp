/*
 * Moves the options between a settings key and TOptions by walking one table, whose rows give a
 * value's stored name, form, member, range and default. ReadSettings passes each row through Read,
 * which falls back to the default where the key has nothing usable, and then through Put;
 * WriteSettings goes through Get and then Write. Between each pair travels a Value, whose
 * alternative follows from the form on one side and from the member on the other. The two must
 * therefore agree, which TableIsSound checks at compile time.
 */
#include "app/SettingsTable.h"

#include "app/SettingsKey.h"
#include "core/WellLimits.h"

#include <array>
#include <limits>
#include <string_view>

namespace brikkon {
namespace {

using F = SettingForm;
using O = TOptions;

// Three colour bytes: a stored number with anything in the fourth is out of range and gives way to
// the default.
constexpr long long MaxColour = 0x00FFFFFF;
constexpr long long MaxKeyCode = 254;

// Ranges are the ones the menus and dialogs offer; anything else would reach
// parts of the program that do not expect it.
constexpr auto Table = std::to_array<Setting>({
    {"LeftKeyP2", F::KeyCode, PieceAction::MoveLeft, -1, MaxKeyCode, -1},
    {"RightKeyP2", F::KeyCode, PieceAction::MoveRight, -1, MaxKeyCode, -1},
    {"DownKeyP2", F::KeyCode, PieceAction::Down, -1, MaxKeyCode, -1},
    {"RotateKeyP2", F::KeyCode, PieceAction::Rotate, -1, MaxKeyCode, -1},
    {"ThrowKeyP2", F::KeyCode, PieceAction::Drop, -1, MaxKeyCode, -1},
    {"UseDefaultKeys", F::Integer, &O::UseDefaultKeys, 0, 1, 0},
    {"ShowNextFigure", F::Bool, &O::ShowNextFigure, 0, 1, true},
    {"StartLevel", F::Decimal, &O::StartLevel, 1, 10, 1},
    {"TetrisType", F::Decimal, &O::TetrisType, 0, 6, 0},
    {"BackgroundPicture", F::Text, &O::BackgroundPicture},
    {"Skin", F::Text, &O::Skin},
    {"Difficulty", F::Decimal, &O::Difficulty, 1, 3, 1},
    {"SetOfBlocks", F::Decimal, &O::SetOfBlocks, 0, 7, 0},
    {"SndEndGame", F::Text, &O::SndEndGame},
    {"SndClap", F::Text, &O::SndClap},
    {"SndThrow", F::Text, &O::SndThrow},
    {"sndNextLevel", F::Text, &O::sndNextLevel},
    {"sndBoom", F::Text, &O::sndBoom},
    {"SndRotate", F::Text, &O::SndRotate, 0, 0, 0, DefaultRule::Fixed, false},
    {"PCSpeaker", F::Bool, &O::PCSpeaker, 0, 1, false},
    {"NoSound", F::Bool, &O::NoSound, 0, 1, false},
    {"LastName", F::Text, PlayerName{}},
    {"Rows", F::Decimal, &O::Rows, WellLimits::MinRows, WellLimits::MaxRows, 24},
    {"Columns", F::Decimal, &O::Columns, WellLimits::MinCols, WellLimits::MaxCols, 10},
    {"WindowSize", F::Decimal, &O::WindowSize, 0, 3, 1, DefaultRule::ZeroOnSmallScreen},
    {"Control", F::Decimal, &O::Control, 0, 2, 0},
    {"Sense", F::Decimal, &O::Sense, 0, 5, 2},
    {"ReverseButtons", F::Bool, &O::ReverseButtons, 0, 1, false},
    {"joySense", F::Decimal, &O::joySense, 0, 8000, 3000},
    {"joyReverseButtons", F::Bool, &O::joyReverseButtons, 0, 1, false},
    {"LanguageFile", F::Text, &O::LanguageFile},
    {"ShowBorders", F::Bool, &O::ShowBorders, 0, 1, true},
    {"TextColor", F::Integer, &O::TextColor, 0, MaxColour, 0},
    {"ScoreColor", F::Integer, &O::ScoreColor, 0, MaxColour, 0},
    {"BGMusic", F::Bool, &O::BGMusic, 0, 1, true},
    {"CheckNewVersion", F::Bool, &O::CheckNewVersion, 0, 1, true},
    {"CheckNewVersionInterval", F::Integer, &O::CheckNewVersionInterval, 0,
     std::numeric_limits<std::uint16_t>::max(), 15},
    {"LastCheck", F::Date, &O::LastCheck, 0, 0, 0, DefaultRule::Today},
    {"SendResults", F::Bool, &O::SendResults, 0, 1, true},
    {"SendAdditionalInfo", F::Bool, &O::SendAdditionalInfo, 0, 1, false},
    {"Country", F::Text, &O::Country},
    {"ServerAddress", F::Text, &O::ServerAddress, 0, 0, 0, DefaultRule::Fixed, false},
    {"RandomSkin", F::Bool, &O::RandomSkin, 0, 1, false},
    {"RotateBackKeyP2", F::KeyCode, PieceAction::RotateBack, -1, MaxKeyCode, -1},
    {"ShowLandingPlace", F::Bool, &O::ShowLandingPlace, 0, 1, false},
    {"SidewaysRepeat", F::Bool, &O::SidewaysRepeat, 0, 1, false},
    {"SidewaysRepeatDelay", F::Decimal, &O::SidewaysRepeatDelay, 0, 500, 150},
    {"SidewaysRepeatRate", F::Decimal, &O::SidewaysRepeatRate, 5, 60, 30},
    {"DownRepeat", F::Bool, &O::DownRepeat, 0, 1, false},
    {"DownRepeatDelay", F::Decimal, &O::DownRepeatDelay, 0, 500, 150},
    {"DownRepeatRate", F::Decimal, &O::DownRepeatRate, 5, 60, 30},
});

// Joins several lambdas into one callable, so that std::visit can choose among them by the type of
// member a row holds. The using line puts their call operators into one overload set.
template <class... Cases>
struct Overloaded : Cases... {
    using Cases::operator()...;
};
// Clang before 17 deduces no aggregate's arguments by itself.
template <class... Cases>
Overloaded(Cases...) -> Overloaded<Cases...>;

// The value a form gives and takes: numbers, flags, dates and texts.
using Value = std::variant<long long, bool, double, QString>;

// Read chooses the Value's alternative by form, while Put takes one out by member type; a row
// where they differ would make std::get throw at run time.
constexpr bool FormFitsMember(const Setting& s)
{
    const auto& m = s.member;
    switch (s.form) {
    case F::KeyCode: return std::holds_alternative<PieceAction>(m);
    case F::Bool: return std::holds_alternative<bool O::*>(m);
    case F::Date: return std::holds_alternative<double O::*>(m);
    case F::Text: return std::holds_alternative<QString O::*>(m) || std::holds_alternative<PlayerName>(m);
    case F::Decimal:
    case F::Integer:
        return std::holds_alternative<std::uint8_t O::*>(m) || std::holds_alternative<std::uint16_t O::*>(m) ||
               std::holds_alternative<std::uint32_t O::*>(m);
    }
    return false;
}

// A range the member cannot hold would wrap a stored value round to another.
constexpr bool RangeFitsMember(const Setting& s)
{
    // T comes from the member pointer. A uint8_t member holds 255 at most, so a row allowing 300
    // is refused here; otherwise Put would store 300 as 44.
    const auto fits = [&s]<typename T>(T O::*) {
        return s.min >= std::numeric_limits<T>::min() && s.max <= std::numeric_limits<T>::max();
    };
    if (const auto* m = std::get_if<std::uint8_t O::*>(&s.member))
        return fits(*m);
    if (const auto* m = std::get_if<std::uint16_t O::*>(&s.member))
        return fits(*m);
    if (const auto* m = std::get_if<std::uint32_t O::*>(&s.member))
        return fits(*m);
    // Flags, dates, texts and key codes have no numeric member of this kind to overflow.
    return true;
}

constexpr bool TableIsSound()
{
    for (const Setting& s : Table) {
        if (!FormFitsMember(s) || !RangeFitsMember(s) || s.min > s.max)
            return false;
        // Read returns the default without checking it against the range, so for numbers and key
        // codes it has to lie inside. The other forms do not use their range when read.
        const bool ranged = s.form == F::Decimal || s.form == F::Integer || s.form == F::KeyCode;
        if (ranged && (s.fallback < s.min || s.fallback > s.max))
            return false;
    }
    // Compares each pair of rows once. Two rows with one name would share a stored value, the
    // later row's write replacing the earlier one's.
    for (std::size_t i = 0; i < Table.size(); ++i)
        for (std::size_t j = i + 1; j < Table.size(); ++j)
            if (std::string_view(Table[i].key) == Table[j].key)
                return false;
    return true;
}
static_assert(TableIsSound(), "a setting's form, range or default does not fit its member, or a key repeats");

long long Fallback(const Setting& s, const LoadContext& context)
{
    // With a default of 1 under this rule, a screen 800 wide gives 0 and one 801 wide gives 1.
    return s.rule == DefaultRule::ZeroOnSmallScreen && context.screenWidth <= 800 ? 0 : s.fallback;
}

// Gives the stored value, or the default when the key is null, the value is absent or of another
// type, or a number is out of range. A bad value thus costs only its own setting.
Value Read(const Setting& s, const SettingsKey* key, const LoadContext& context)
{
    const QString name = QLatin1StringView(s.key);
    const auto inRange = [&s](long long v) { return v >= s.min && v <= s.max; };
    switch (s.form) {
    case F::Decimal:
    case F::KeyCode: {
        // Stays false when there is no text, so the 0 put in its place below is not taken for a
        // stored number.
        bool ok = false;
        const auto text = key ? key->ReadString(name) : std::nullopt;
        const long long v = text ? text->toLongLong(&ok, 10) : 0;
        const long long number = ok && inRange(v) ? v : Fallback(s, context);
        // Code 0 lies within the range of the key rows but is turned into -1, the default those
        // rows have.
        return s.form == F::KeyCode && number == 0 ? -1LL : number;
    }
    case F::Integer: {
        const auto v = key ? key->ReadInteger(name) : std::nullopt;
        return v && inRange(*v) ? *v : Fallback(s, context);
    }
    case F::Bool: return key ? key->ReadBool(name).value_or(s.fallback != 0) : s.fallback != 0;
    // Texts have no default of their own: an absent one reads as empty.
    case F::Text: return key ? key->ReadString(name).value_or(QString()) : QString();
    // Dates are not checked against a range; the row's rule decides between today and the fixed
    // default.
    case F::Date: {
        const double fallback = s.rule == DefaultRule::Today ? context.today : double(s.fallback);
        return key ? key->ReadDate(name).value_or(fallback) : fallback;
    }
    }
    return {};
}

// The plain lambdas win over the template on an exact match, so the template gets only the
// unsigned integer members. Its narrowing cast, like the one to int16_t for key codes, loses
// nothing because Read has kept the number within the row's range.
void Put(const Setting& s, const Value& v, TOptions& o, QString& lastName)
{
    std::visit(Overloaded{
                   [&](bool O::*m) { o.*m = std::get<bool>(v); },
                   [&](double O::*m) { o.*m = std::get<double>(v); },
                   [&](QString O::*m) { o.*m = std::get<QString>(v); },
                   [&](PieceAction a) { o.UserKeys[a] = std::int16_t(std::get<long long>(v)); },
                   [&](PlayerName) { lastName = std::get<QString>(v); },
                   [&]<typename T>(T O::*m) { o.*m = T(std::get<long long>(v)); },
               },
               s.member);
}

// The counterpart of Put. Each lambda names Value as its return type because std::visit needs the
// same one from all of them, and integers are widened to long long, the one integer alternative
// Value has.
Value Get(const Setting& s, const TOptions& o, const QString& lastName)
{
    return std::visit(Overloaded{
                          [&](bool O::*m) -> Value { return o.*m; },
                          [&](double O::*m) -> Value { return o.*m; },
                          [&](QString O::*m) -> Value { return o.*m; },
                          [&](PieceAction a) -> Value { return (long long)o.UserKeys[a]; },
                          [&](PlayerName) -> Value { return lastName; },
                          [&]<typename T>(T O::*m) -> Value { return (long long)(o.*m); },
                      },
                      s.member);
}

// The stored type must be the one Read asks for. SettingsKey gives nothing on a type mismatch, so
// a Decimal written as an integer would come back as its default.
void Write(const Setting& s, const Value& v, SettingsKey& key)
{
    const QString name = QLatin1StringView(s.key);
    switch (s.form) {
    case F::Decimal:
    case F::KeyCode: key.WriteString(name, QString::number(std::get<long long>(v))); break;
    // No Integer row allows more than 0x00FFFFFF, so an option within its range fits int32_t.
    case F::Integer: key.WriteInteger(name, std::int32_t(std::get<long long>(v))); break;
    case F::Bool: key.WriteBool(name, std::get<bool>(v)); break;
    case F::Text: key.WriteString(name, std::get<QString>(v)); break;
    case F::Date: key.WriteDate(name, std::get<double>(v)); break;
    }
}

} // namespace

// The table has static storage, so the span stays valid for the whole run.
std::span<const Setting> Settings()
{
    return Table;
}

void ReadSettings(const SettingsKey* key, const LoadContext& context, TOptions& options, QString& lastName)
{
    // Every row is put, found or not, so whatever these options and lastName held before is
    // replaced.
    for (const Setting& s : Table)
        Put(s, Read(s, key, context), options, lastName);
}

void WriteSettings(const TOptions& options, const QString& lastName, SettingsKey& key)
{
    // Rows marked as not written, such as SndRotate and ServerAddress, are still read; what the
    // key holds for them stays as it is.
    for (const Setting& s : Table)
        if (s.written)
            Write(s, Get(s, options, lastName), key);
}

void SetDefaults(TOptions& options)
{
    QString noName;
    // A null key makes every row take its default. The widest possible screen keeps the
    // small-screen rule out, so WindowSize becomes 1, and a today of 0.0 makes LastCheck 0. The
    // player's name lands in noName and is dropped.
    ReadSettings(nullptr, LoadContext{.screenWidth = std::numeric_limits<int>::max(), .today = 0.0}, options,
                 noName);
}

} // namespace brikkon
