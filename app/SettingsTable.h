#pragma once

#include "app/TOptions.h"

#include <QString>

#include <cstdint>
#include <span>
#include <variant>

namespace brikkon {

class SettingsKey;

// How a setting's value is kept in the store.
enum class SettingForm {
    Decimal, // a number as decimal text
    KeyCode, // a user key as decimal text, -1 for none; a stored 0 is none too
    Integer,
    Bool,
    Text,
    Date,
};

// The player's name of the best-scores prompt: stored with the options, but
// held by the window.
struct PlayerName {};

// Where a setting lives: a member of TOptions, one of the user keys, or the
// player's name.
using SettingMember = std::variant<bool TOptions::*, std::uint8_t TOptions::*, std::uint16_t TOptions::*,
                                   std::uint32_t TOptions::*, double TOptions::*, QString TOptions::*,
                                   PieceAction, PlayerName>;

// A default that a load works out instead of the table's value.
enum class DefaultRule {
    Fixed,
    Today,             // a date: the day of the load, at midnight
    ZeroOnSmallScreen, // 0 on a screen 800 pixels wide or less
};

// One stored value. A number outside min..max, a value of another type and
// a number that is not decimal text all read as the default: a value nobody
// could have chosen is damage, not a choice to clip.
struct Setting {
    const char* key;
    SettingForm form;
    SettingMember member;
    long long min = 0;
    long long max = 0;
    long long fallback = 0; // numbers and flags; texts default to empty
    DefaultRule rule = DefaultRule::Fixed;
    bool written = true; // false: read only, the store keeps what it holds
};

// Every setting, in the order a new settings file lists them.
std::span<const Setting> Settings();

// What a load needs besides the store.
struct LoadContext {
    int screenWidth = 0;
    double today = 0.0;
};

// Reads every setting from key (nullptr: none stored) straight into the
// members, running no setter, so the order of the table does not matter.
void ReadSettings(const SettingsKey* key, const LoadContext& context, TOptions& options, QString& lastName);
// Writes every written setting into key; a value already there keeps its
// place, a new one is appended.
void WriteSettings(const TOptions& options, const QString& lastName, SettingsKey& key);
// The table's defaults, as a load without a store would give them on a wide
// screen, but with the date 0.
void SetDefaults(TOptions& options);

} // namespace brikkon
