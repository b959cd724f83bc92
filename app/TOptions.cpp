/*
 * Holds the options and passes changes on to the screen. Construction fills in the table's
 * defaults, then the fixed values. A setter stores its value before it calls the listener, if
 * there is one; those for the colours and the picture can return early on an equal value.
 * TellScreen replays the setters after members were assigned directly.
 */
#include "app/TOptions.h"

#include "app/SettingsTable.h"

namespace brikkon {

TOptions::TOptions()
{
    SetDefaults(*this);
    SetFixedValues();
}

void TOptions::SetFixedValues()
{
    DefaultKeys = FixedDefaultKeys;
    PauseKey = vk::P;
    PointUnit = 10;
    LineUnit = 30;
}

// The setters' own order, the one the screen has always been built in.
void TOptions::TellScreen(const Shown& before)
{
    // The loaded values are copied first, because the next three lines put the shown ones back so
    // that the comparing setters can see a difference. With 0 shown and 255 loaded, TextColor
    // returns to 0 and SetTextColor(255) tells the screen; without this step it would find 255
    // already held and return.
    const Shown loaded = OnScreen();
    TextColor = before.TextColor;
    ScoreColor = before.ScoreColor;
    BackgroundPicture = before.BackgroundPicture;
    SetShowNextFigure(ShowNextFigure);
    SetStartLevel(StartLevel);
    SetTetrisType(TetrisType);
    SetBackgroundPicture(loaded.BackgroundPicture);
    SetDifficulty(Difficulty);
    SetBlockSet(SetOfBlocks);
    SetShowBorders(ShowBorders);
    SetShowLandingPlace(ShowLandingPlace);
    SetTextColor(loaded.TextColor);
    SetScoreColor(loaded.ScoreColor);
}

void TOptions::SetDifficulty(std::uint8_t d)
{
    Difficulty = d;
    if (Listener)
        Listener->DifficultyChanged(d);
}

void TOptions::SetStartLevel(std::uint8_t l)
{
    StartLevel = l;
    if (Listener)
        Listener->StartLevelChanged(l);
}

void TOptions::SetShowNextFigure(bool v)
{
    ShowNextFigure = v;
    if (Listener)
        Listener->ShowNextFigureChanged(v);
}

void TOptions::SetTetrisType(std::uint8_t t)
{
    TetrisType = t;
    if (Listener)
        Listener->TetrisTypeChanged(t);
}

void TOptions::SetShowBorders(bool v)
{
    ShowBorders = v;
    if (Listener)
        Listener->ShowBordersChanged(v);
}

void TOptions::SetShowLandingPlace(bool v)
{
    ShowLandingPlace = v;
    if (Listener)
        Listener->ShowLandingPlaceChanged(v);
}

// Both colours start at 0, so a stored 0 leaves the labels' own design
// colours in place: the screen is only told about a real change.
void TOptions::SetTextColor(std::uint32_t c)
{
    if (c == TextColor)
        return;
    TextColor = c;
    if (Listener)
        Listener->TextColorChanged(c);
}

void TOptions::SetScoreColor(std::uint32_t c)
{
    if (c == ScoreColor)
        return;
    ScoreColor = c;
    if (Listener)
        Listener->ScoreColorChanged(c);
}

void TOptions::SetBackgroundPicture(const QString& path)
{
    // During start-up an equal path still goes through, so even an unchanged empty path reaches
    // the listener.
    if (path == BackgroundPicture && !startingUp_)
        return;
    BackgroundPicture = path;
    if (Listener)
        Listener->BackgroundPictureChanged(path);
}

void TOptions::SetBlockSet(std::uint8_t n)
{
    SetOfBlocks = n;
    if (Listener)
        Listener->BlockSetChanged(n);
}

} // namespace brikkon
