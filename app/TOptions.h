#pragma once

#include "app/ActionKeys.h"
#include "app/TScoresAll.h"

#include <QString>

#include <cstdint>

namespace brikkon {

// What the screen does when a setter changes an option. The main window
// implements it to update menus, labels and the field; every effect
// defaults to nothing so the options work without a window.
class OptionsListener {
public:
    virtual ~OptionsListener() = default;
    virtual void DifficultyChanged(std::uint8_t /*difficulty*/) {}
    virtual void StartLevelChanged(std::uint8_t /*level*/) {}
    virtual void ShowNextFigureChanged(bool /*show*/) {}
    virtual void TetrisTypeChanged(std::uint8_t /*variant*/) {}
    virtual void ShowBordersChanged(bool /*show*/) {}
    virtual void ShowLandingPlaceChanged(bool /*show*/) {}
    virtual void TextColorChanged(std::uint32_t /*colour*/) {}
    virtual void ScoreColorChanged(std::uint32_t /*colour*/) {}
    // Shows the picture; one that cannot be read is replaced by the built-in
    // picture, the player is told, and BackgroundPicture is cleared.
    virtual void BackgroundPictureChanged(const QString& /*path*/) {}
    // The image list of block pictures must be reloaded for set n.
    virtual void BlockSetChanged(std::uint8_t /*set*/) {}
};

// Every user setting. Values without a screen effect are plain members;
// those with one change through their setter. Colours are 0x00BBGGRR. The
// stored values take their defaults from the settings table
// (app/SettingsTable.h), the one place that lists them.
class TOptions {
public:
    TOptions();
    TOptions(const TOptions&) = delete;
    TOptions& operator=(const TOptions&) = delete;

    // The listener is not owned; nullptr (the default) means no screen yet.
    void SetListener(OptionsListener* listener) { Listener = listener; }

    void SetDifficulty(std::uint8_t d);
    void SetStartLevel(std::uint8_t l);
    void SetShowNextFigure(bool v);
    void SetTetrisType(std::uint8_t t);
    void SetShowBorders(bool v);
    void SetShowLandingPlace(bool v);
    void SetTextColor(std::uint32_t c);  // no effect when c is already held
    void SetScoreColor(std::uint32_t c); // no effect when c is already held
    // After start-up an unchanged path does nothing, not even a reload.
    void SetBackgroundPicture(const QString& path);
    void SetBlockSet(std::uint8_t n);
    // Ends the start-up phase, in which every setter call applies its value.
    void EndStartUp() { startingUp_ = false; }

    // The values whose setters skip a value already held: what the screen
    // shows of them is what they held before a change made past the setters.
    struct Shown {
        std::uint32_t TextColor = 0;
        std::uint32_t ScoreColor = 0;
        QString BackgroundPicture;
    };
    Shown OnScreen() const { return {TextColor, ScoreColor, BackgroundPicture}; }
    // Runs every setter once with the value now held, in the screen's order,
    // after the values were assigned directly (a load). A colour or picture
    // equal to what was shown is not shown again, as its setter would not.
    void TellScreen(const Shown& before);

    // The values a player cannot change; a load sets them again.
    void SetFixedValues();

    ActionKeys DefaultKeys;
    ActionKeys UserKeys;
    std::uint16_t UseDefaultKeys{}; // despite the name, 1 means the user-defined keys
    std::uint16_t CheckNewVersionInterval{};
    double LastCheck{}; // days since 30 December 1899, fraction = time of day
    bool RandomSkin{};
    bool SendResults{};
    bool CheckNewVersion{};
    bool SendAdditionalInfo{};
    QString NewestVersion;  // result of the last version check, not stored
    QString VersionMessage; // not stored
    QString Country;
    // Another highscore and version server (tests, a server of one's own);
    // read at start-up, never written.
    QString ServerAddress;
    std::int16_t PauseKey{};
    std::uint8_t StartLevel{};
    std::uint8_t Difficulty{};
    std::uint8_t TetrisType{};
    QString Skin;
    QString BackgroundPicture;
    std::uint8_t SetOfBlocks{};
    std::uint16_t PointUnit{};
    std::uint16_t LineUnit{};
    std::uint8_t Control{}; // 0 keyboard, 1 mouse, 2 joystick
    std::uint8_t Sense{};
    bool ReverseButtons{};
    std::uint16_t joySense{};
    bool joyReverseButtons{};
    TScoresAll Scores;
    QString SndEndGame;
    QString SndThrow;
    QString SndClap;
    QString sndNextLevel;
    QString sndBoom;
    QString SndRotate;
    bool PCSpeaker{};
    bool NoSound{};
    bool ShowNextFigure{};
    std::uint16_t Rows{};
    std::uint16_t Columns{};
    std::uint8_t WindowSize{};
    QString LanguageFile;
    bool ShowBorders{};
    bool ShowLandingPlace{}; // the figure's shadow where a drop would put it
    // The game's own repeat of the held move keys, left and right and down;
    // off (the keyboard's own repeat, "System") unless set.
    bool SidewaysRepeat{};
    std::uint16_t SidewaysRepeatDelay{}; // milliseconds before the first repeat
    std::uint8_t SidewaysRepeatRate{};   // repeats a second
    bool DownRepeat{};
    std::uint16_t DownRepeatDelay{};
    std::uint8_t DownRepeatRate{};
    std::uint32_t TextColor{};
    std::uint32_t ScoreColor{};
    bool BGMusic{};

private:
    OptionsListener* Listener = nullptr;
    bool startingUp_ = true;
};

} // namespace brikkon
