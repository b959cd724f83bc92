#pragma once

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
    virtual void TextColorChanged(std::uint32_t /*colour*/) {}
    virtual void ScoreColorChanged(std::uint32_t /*colour*/) {}
    // Shows the picture; one that cannot be read is replaced by the built-in
    // picture, the player is told, and BackgroundPicture is cleared.
    virtual void BackgroundPictureChanged(const QString& /*path*/) {}
    // The image list of block pictures must be reloaded for set n.
    virtual void BlockSetChanged(std::uint8_t /*set*/) {}
};

// Every user setting. Values without a screen effect are plain members;
// those with one change through their setter. Colours are 0x00BBGGRR.
class TOptions {
public:
    TOptions() = default;
    TOptions(const TOptions&) = delete;
    TOptions& operator=(const TOptions&) = delete;

    // The listener is not owned; nullptr (the default) means no screen yet.
    void SetListener(OptionsListener* listener) { Listener = listener; }

    void SetDifficulty(std::uint8_t d);
    void SetStartLevel(std::uint8_t l);
    void SetShowNextFigure(bool v);
    void SetTetrisType(std::uint8_t t);
    void SetShowBorders(bool v);
    void SetTextColor(std::uint32_t c);  // no effect when c is already held
    void SetScoreColor(std::uint32_t c); // no effect when c is already held
    // After start-up an unchanged path does nothing, not even a reload.
    void SetBackgroundPicture(const QString& path);
    void SetBlockSet(std::uint8_t n);
    // Ends the start-up phase, in which every setter call applies its value.
    void EndStartUp() { startingUp_ = false; }

    std::int16_t DefaultLeftKey = 37;
    std::int16_t DefaultRightKey = 39;
    std::int16_t DefaultDownKey = 40;
    std::int16_t DefaultRotateKey = 38;
    std::int16_t DefaultDropKey = 32;
    std::int16_t LeftKeyP2 = -1; // -1: not assigned
    std::int16_t RightKeyP2 = -1;
    std::int16_t DownKeyP2 = -1;
    std::int16_t RotateKeyP2 = -1;
    std::int16_t ThrowKeyP2 = -1;
    std::uint16_t UseDefaultKeys = 0; // despite the name, 1 means the user-defined keys
    std::uint16_t CheckNewVersionInterval = 15;
    double LastCheck = 0.0; // days since 30 December 1899, fraction = time of day
    bool RandomSkin = false;
    bool SendResults = true;
    bool CheckNewVersion = true;
    bool SendAdditionalInfo = false;
    QString NewestVersion;  // result of the last version check, not stored
    QString VersionMessage; // not stored
    QString Country;
    // Another highscore and version server (tests, a server of one's own);
    // read at start-up, never written.
    QString ServerAddress;
    std::int16_t PauseKey = 80;
    std::uint8_t StartLevel = 1;
    std::uint8_t Difficulty = 1;
    std::uint8_t TetrisType = 0;
    QString Skin;
    QString BackgroundPicture;
    std::uint8_t SetOfBlocks = 0;
    std::uint16_t PointUnit = 10;
    std::uint16_t LineUnit = 30;
    std::uint8_t Control = 0; // 0 keyboard, 1 mouse, 2 joystick
    std::uint8_t Sense = 2;
    bool ReverseButtons = false;
    std::uint16_t joySense = 3000;
    bool joyReverseButtons = false;
    TScoresAll Scores;
    QString SndEndGame;
    QString SndThrow;
    QString SndClap;
    QString sndNextLevel;
    QString sndBoom;
    QString SndRotate;
    bool PCSpeaker = false;
    bool NoSound = false;
    bool ShowNextFigure = true;
    std::uint16_t Rows = 24;
    std::uint16_t Columns = 10;
    std::uint8_t WindowSize = 1;
    QString LanguageFile;
    bool ShowBorders = true;
    std::uint32_t TextColor = 0;
    std::uint32_t ScoreColor = 0;
    bool BGMusic = true;

private:
    OptionsListener* Listener = nullptr;
    bool startingUp_ = true;
};

} // namespace brikkon
