/*
 * Holds the program's texts by number, first in English and then overlaid with a language file.
 * Construction copies the built-in list into the table; LoadMessageTable then replaces the entries
 * for which the file has a text and leaves the rest as they were. Both go through set, whose range
 * check guards the array, and readers go through the subscript operator, which has the same check.
 * Texts are kept raw, with their "&" access-key marks and placeholders such as %1, so code that
 * shows one has to strip or fill these itself.
 */
#include "lang/MessageTable.h"

#include "lang/IniFile.h"
#include "lang/TLanguage.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace brikkon {
namespace {

// The slots are not listed: they stay empty until a language file fills them.
const std::pair<MessageId, QString> DefaultTexts[] = {
    {MessageId::LanguageName, u"&English"_s},
    {MessageId::GameMenu, u"&Game"_s},
    {MessageId::OptionsMenu, u"&Options"_s},
    {MessageId::PauseItem, u"&Pause"_s},
    {MessageId::ScoresItem, u"Highs&cores..."_s},
    {MessageId::ExitItem, u"E&xit"_s},
    {MessageId::TetrisTypeMenu, u"&Tetris Type"_s},
    {MessageId::StartLevelMenu, u"Start &Level"_s},
    {MessageId::DifficultyMenu, u"&Difficulty"_s},
    {MessageId::EasyItem, u"&Easy"_s},
    {MessageId::NormalItem, u"&Normal"_s},
    {MessageId::HardItem, u"&Hard"_s},
    {MessageId::NextFigureItem, u"Show &Next Figure"_s},
    {MessageId::BackgroundItem, u"&Background..."_s},
    {MessageId::BlockSetItem, u"Block &Set..."_s},
    {MessageId::SoundsMenu, u"S&ounds..."_s},
    {MessageId::DimensionsItem, u"Di&mensions..."_s},
    {MessageId::ControlItem, u"Game &Control..."_s},
    {MessageId::LanguageMenu, u"&Language"_s},
    {MessageId::AboutItem, u"&About..."_s},
    {MessageId::HelpMenu, u"&Help"_s},
    {MessageId::WebSiteItem, u"&Web Site"_s},
    {MessageId::HelpTopicsItem, u"Help &Topics"_s},
    {MessageId::SendFeedbackItem, u"Send &Feedback"_s},
    {MessageId::ReportBugItem, u"Report a &Bug"_s},
    {MessageId::LoadItem, u"&Load..."_s},
    {MessageId::SaveItem, u"S&ave..."_s},
    {MessageId::LanguagesPageItem, u"Go to &Languages Download Page"_s},
    {MessageId::Next, u"Next"_s},
    {MessageId::Pause, u"Pause"_s},
    {MessageId::Score, u"Score"_s},
    {MessageId::Level, u"Level"_s},
    {MessageId::StartCommand, u"&Start"_s},
    {MessageId::StopCommand, u"&Stop"_s},
    {MessageId::ExitQuestion, u"Exit game?"_s},
    {MessageId::Lines, u"Lines"_s},
    {MessageId::Blocks, u"Blocks"_s},
    {MessageId::Cancel, u"Cancel"_s},
    {MessageId::StopQuestion, u"Stop playing?"_s},
    {MessageId::GameOver, u"Game over!"_s},
    {MessageId::Highscores, u"Highscores"_s},
    {MessageId::ResetHighscores, u"&Reset Highscores"_s},
    {MessageId::About, u"About"_s},
    {MessageId::Version, u"Version"_s},
    {MessageId::FeedbackHint, u"Please send us your comments or suggestions"_s},
    {MessageId::DownloadHint, u"Download the latest version here"_s},
    {MessageId::BlockSet, u"Block Set"_s},
    {MessageId::Example, u"Example"_s},
    {MessageId::Dimensions, u"Dimensions"_s},
    {MessageId::WindowSize, u"Window size"_s},
    {MessageId::SmallSize, u"Small"_s},
    {MessageId::MediumSize, u"Medium"_s},
    {MessageId::LargeSize, u"Large"_s},
    {MessageId::Apply, u"Apply"_s},
    {MessageId::Columns, u"&Columns"_s},
    {MessageId::Rows, u"&Rows"_s},
    {MessageId::GameControl, u"Game Control"_s},
    {MessageId::Keyboard, u"&Keyboard"_s},
    {MessageId::Mouse, u"&Mouse"_s},
    {MessageId::Joystick, u"&Joystick"_s},
    {MessageId::ReverseButtons, u"&Reverse buttons"_s},
    {MessageId::JoystickSensitivity, u"Joystick &sensitivity:"_s},
    {MessageId::MouseSensitivity, u"Mouse &sensitivity:"_s},
    {MessageId::SeeHelp, u"See Help for more information"_s},
    {MessageId::MouseControl, u"Mouse control"_s},
    {MessageId::KeyboardControl, u"Keyboard control"_s},
    {MessageId::JoystickControl, u"Joystick control"_s},
    {MessageId::EnterName, u"Please enter your &name:"_s},
    {MessageId::Sounds, u"Sounds"_s},
    {MessageId::NoSound, u"&No Sound"_s},
    {MessageId::UseSpeaker, u"Use PC-&Speaker"_s},
    {MessageId::PlayMusic, u"&Play background music"_s},
    {MessageId::DropSound, u"'&Drop' Sound:"_s},
    {MessageId::RemoveSound, u"'&Remove' Sound:"_s},
    {MessageId::NextLevelSound, u"'Next &Level' Sound:"_s},
    {MessageId::GameOverSound, u"'&Game Over' Sound:"_s},
    {MessageId::BestScoresSound, u"'&Best Scores' Sound:"_s},
    {MessageId::Play, u"Play"_s},
    {MessageId::Browse, u"Browse..."_s},
    {MessageId::Background, u"Background"_s},
    {MessageId::ChooseBackground, u"Choose background picture"_s},
    {MessageId::UseExternalBackground, u"Use external background picture"_s},
    {MessageId::BackgroundFile, u"Background picture file:"_s},
    {MessageId::ShowBorders, u"Show borders"_s},
    {MessageId::TextColor, u"Text's color:"_s},
    {MessageId::ScoreColor, u"Score's color:"_s},
    {MessageId::FileReadingError, u"File reading error."_s},
    {MessageId::NoJoystickDriver, u"The joystick driver is not present."_s},
    {MessageId::JoystickUnavailable, u"Cannot capture joystick input because a required service (such as a Windows timer) is unavailable."_s},
    {MessageId::JoystickNotConnected, u"Joystick is not connected to the system."_s},
    {MessageId::JoystickCalibratingError, u"Joystick calibrating error."_s},
    {MessageId::NoSuchFile, u"There is no file with such a name."_s},
    {MessageId::FileSavingError, u"File saving error."_s},
    {MessageId::RestartNote, u"Note that a restart of %s is required for the changes to take effect."_s},
    {MessageId::FullScreen, u"Full screen"_s},
    {MessageId::AreYouSure, u"Are you sure?"_s},
    {MessageId::PlayingArea, u"Playing area"_s},
    {MessageId::MoreGames, u"More Games"_s},
    {MessageId::MoreArcadeGames, u"More Arcade Games"_s},
    {MessageId::MoreTetrisGames, u"More Tetris Games"_s},
    {MessageId::ChooseActionHint, u"Choose the Action in the list and press a key you want."_s},
    {MessageId::ClearKeyHint, u"Backspace to clear key."_s},
    {MessageId::KeysInUse, u"Keys in Use"_s},
    {MessageId::DefaultKeys, u"Default Keys"_s},
    {MessageId::UserKeys, u"User Defined Keys"_s},
    {MessageId::ActionColumn, u"Action"_s},
    {MessageId::DefaultKeysColumn, u"Default Keys"_s},
    {MessageId::UserKeysColumn, u"User Defined Keys"_s},
    {MessageId::MoveLeft, u"Move Left"_s},
    {MessageId::MoveRight, u"Move Right"_s},
    {MessageId::Rotate, u"Rotate"_s},
    {MessageId::Drop, u"Drop"_s},
    {MessageId::Down, u"Down"_s},
    {MessageId::NotAssigned, u"Not Assigned"_s},
    {MessageId::DefaultBackground, u"Default background"_s},
    {MessageId::BackgroundType, u"Type"_s},
    {MessageId::NextMusicTrack, u"Next Music Track"_s},
    {MessageId::CustomSounds, u"Custom Sounds"_s},
    {MessageId::InternetOptions, u"Internet Options"_s},
    {MessageId::CheckVersionEvery, u"Check for new version every"_s},
    {MessageId::Days, u"days"_s},
    {MessageId::StartUp, u"StartUp"_s},
    {MessageId::WorldHighscores, u"World's Highscores"_s},
    {MessageId::SendBestResults, u"Send your best results to World's Highscores page"_s},
    {MessageId::SendAdditionalInfo, u"Send additional information"_s},
    {MessageId::YourCountry, u"Your country"_s},
    {MessageId::CheckNewVersion, u"Check new version"_s},
    {MessageId::NewestVersionIs, u"The newest version of Brikkon is"_s},
    {MessageId::DownloadNewVersion, u"You can download new version frow our web-site"_s},
    {MessageId::Download, u"Download"_s},
    {MessageId::CantConnect, u"Can't connect to server!"_s},
    {MessageId::HaveNewestVersion, u"You have newest version."_s},
    {MessageId::SendResult, u"Send the result to World's Highscores page"_s},
    {MessageId::FillInCountry, u"Fill in your country to display at World's Highscores table"_s},
    {MessageId::RandomSkin, u"Load random skin on new game"_s},
    // The program's own: %1 is the file or address a desktop handler refused.
    {MessageId::CouldNotOpen, u"Could not open %1."_s},
    // Watching a recorded game: %1 is the player's name, the speed factor
    // and the points the file claims.
    {MessageId::Watch, u"Watch"_s},
    {MessageId::OpenReplay, u"Open &Replay..."_s},
    {MessageId::ReplayOf, u"Replay of %1"_s},
    {MessageId::ReplayBanner, u"Replay"_s},
    {MessageId::ReplaySpeed, u"Speed %1x"_s},
    {MessageId::ReplayNotReached, u"This replay does not reach its recorded result (%1 points)."_s},
    {MessageId::ReplayFiles, u"Replays (*.bkr)"_s},
    // Giving an action its key: %1 is an action, or in KeyInUse the key,
    // and %2 the action that has it.
    {MessageId::KeyCaptureHint, u"Enter or a double click waits for any key, the arrows too."_s},
    {MessageId::KeyCapturePrompt, u"Press the key for %1. Escape cancels."_s},
    {MessageId::KeyInUse, u"%1 is already used for %2."_s},
    // Key names: %1 is the letter or digit of the key.
    {MessageId::KeyLetter, u"Key %1"_s},
    {MessageId::KeyNumPad, u"NumPad %1"_s},
    {MessageId::KeyBackspace, u"Backspace"_s},
    {MessageId::KeyEnter, u"Enter"_s},
    {MessageId::KeySpace, u"Space"_s},
    {MessageId::KeyPageUp, u"PageUp"_s},
    {MessageId::KeyPageDown, u"PageDown"_s},
    {MessageId::KeyEnd, u"End"_s},
    {MessageId::KeyHome, u"Home"_s},
    {MessageId::KeyLeft, u"Left Arrow"_s},
    {MessageId::KeyUp, u"Up Arrow"_s},
    {MessageId::KeyRight, u"Right Arrow"_s},
    {MessageId::KeyDown, u"Down Arrow"_s},
    {MessageId::KeyInsert, u"Insert"_s},
    {MessageId::KeyDelete, u"Delete"_s},
    // The sixteen colours of the label colour lists.
    {MessageId::ColorBlack, u"Black"_s},
    {MessageId::ColorMaroon, u"Maroon"_s},
    {MessageId::ColorGreen, u"Green"_s},
    {MessageId::ColorOlive, u"Olive"_s},
    {MessageId::ColorNavy, u"Navy"_s},
    {MessageId::ColorPurple, u"Purple"_s},
    {MessageId::ColorTeal, u"Teal"_s},
    {MessageId::ColorGray, u"Gray"_s},
    {MessageId::ColorSilver, u"Silver"_s},
    {MessageId::ColorRed, u"Red"_s},
    {MessageId::ColorLime, u"Lime"_s},
    {MessageId::ColorYellow, u"Yellow"_s},
    {MessageId::ColorBlue, u"Blue"_s},
    {MessageId::ColorFuchsia, u"Fuchsia"_s},
    {MessageId::ColorAqua, u"Aqua"_s},
    {MessageId::ColorWhite, u"White"_s},
    // Why a file could not be read, shown below the reading error.
    {MessageId::NotARegularFile, u"It is not a regular file."_s},
    {MessageId::DamagedFile, u"It is damaged or not a file of this kind."_s},
    // In the name prompt while its result goes to the world highscores.
    {MessageId::SendingResult, u"Sending the result to World's Highscores page..."_s},
    {MessageId::StatisticsItem, u"S&tatistics..."_s},
    {MessageId::GamesPlayed, u"Games played"_s},
    {MessageId::TimePlayed, u"Time played"_s},
    {MessageId::RowsAtOnce, u"Rows removed at once"_s},
    {MessageId::BestScore, u"Best score"_s},
    {MessageId::AverageScore, u"Average score"_s},
    {MessageId::HighestLevel, u"Highest level"_s},
    {MessageId::LastScores, u"Last 50 scores"_s},
    {MessageId::ResetStatistics, u"&Reset"_s},
    {MessageId::ResetStatisticsQuestion, u"Reset the statistics of this game type?"_s},
    {MessageId::StatisticsSetAside, u"The statistics file was damaged. It was set aside as %1, and counting starts afresh."_s},
    // The Options menu's switch for the figure's shadow where a drop would put it.
    {MessageId::ShowLandingPlace, u"Show landing &place"_s},
    // The key list's row for the turn the other way.
    {MessageId::RotateBack, u"Rotate back"_s},
    // Game Control: the game's own repeat of a held key; "System" leaves it to
    // the keyboard. The units follow a number.
    {MessageId::RepeatDelay, u"Repeat delay"_s},
    {MessageId::RepeatRate, u"Repeat rate"_s},
    {MessageId::RepeatSystem, u"System"_s},
    {MessageId::Milliseconds, u"ms"_s},
    {MessageId::PerSecond, u"per second"_s},
    {MessageId::RepeatSideways, u"Left and right"_s},
};

// The subscript operator returns a reference, so an id out of range needs a real object that
// outlives the call; a temporary QString would leave the caller with a dangling reference. It is
// const and shared by all tables.
const QString Empty;

}  // namespace

// Fills a new table with English. The start and stop captions are a separate member with their own
// initial values: they are not read from the StartCommand and StopCommand entries, and setting
// those entries later, as LoadMessageTable may do, does not change the captions.
MessageTable::MessageTable()
    : StartStopCaptions{u"&Start"_s, u"&Stop"_s}
{
    // The list pairs each text with its id, so its order is free and need not follow the
    // numbering. If an id stood in it twice, the later text would win. An id left out keeps the
    // empty QString its array element started with, and reading it gives an empty text, just like
    // an id out of range.
    for (const auto& [id, text] : DefaultTexts)
        set(id, text);
}

// Returns a reference into the table, not a copy. It stays valid as long as the table lives, but a
// later set of the same id changes the text seen through it, so a caller that must keep the old
// wording across a language load needs its own QString.
const QString& MessageTable::operator[](MessageId id) const
{
    const int n = static_cast<int>(id);
    // Count is the number of the last id, RepeatSideways, and the array has Count + 1 elements so
    // that an id serves directly as its index. Element 0 is never used: 0 is refused here like a
    // negative number. A new id numbered after RepeatSideways needs Count moved along with it, or
    // its text reads as empty.
    if (n < 1 || n > Count)
        return Empty;
    return texts_[n];
}

// Replaces one text, with the same bounds as the subscript operator. An id out of range is dropped
// without a sign to the caller, so a text that never appears may have an id beyond Count. An empty
// text is stored like any other and does not bring back the English one.
void MessageTable::set(MessageId id, const QString& text)
{
    const int n = static_cast<int>(id);
    if (n >= 1 && n <= Count)
        texts_[n] = text;
}

// The file is read once for the whole table: reading it anew for each of
// the messages, as ReadMessage does, cost every start about 150 opens.
void LoadMessageTable(MessageTable& table, const TLanguage& language)
{
    // An empty path or an unreadable file gives an IniFile without keys, so the loop below changes
    // nothing. Going back to the built-in English therefore takes a newly constructed
    // MessageTable, not a load without a file.
    const IniFile file(language.LanguageFile);
    // Runs over the numbers and not over DefaultTexts, so entries without an English text are
    // filled too. Starting at 1 skips the unused element 0.
    for (int n = 1; n <= MessageTable::Count; ++n) {
        // The key is the plain decimal number. Keys are compared as text, so a line "05=..." in
        // the file is not found for message 5.
        const QString key = QString::number(n);
        // The key doubles as the default, which marks a missing entry without a separate test. For
        // n = 5, a file without key "5" gives "5" back, equal to the key, and the table keeps its
        // text; "5=Pausa" gives "Pausa", which is stored. Quotes are gone by now, so 5="5" also
        // counts as missing.
        const QString text = file.ReadString(u"Messages", key, key);
        // An empty value differs from the key and so gets through, which lets a file blank a
        // message on purpose. A test for emptiness here would take that away.
        if (text != key)
            table.set(static_cast<MessageId>(n), text);
    }
}

// Takes out each "&" wherever it stands, not just a leading one, and leaves the rest alone:
// "Highs&cores..." becomes "Highscores..." with its dots. A title made from a menu caption keeps
// those dots unless the caller removes them.
QString StripAmpersands(const QString& text)
{
    return RemoveChar(u'&', text);
}

// Works on a copy, so the caller's text is untouched and a table entry can be passed straight in.
// The match is exact in case: removing "a" leaves "A". A text without the character comes back
// equal to the input.
QString RemoveChar(QChar c, const QString& text)
{
    QString result = text;
    result.remove(c);
    return result;
}

}  // namespace brikkon
