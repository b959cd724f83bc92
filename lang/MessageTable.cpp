#include "lang/MessageTable.h"

#include "lang/IniFile.h"
#include "lang/TLanguage.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace brikkon {
namespace {

// Numbers not listed (22, 40, 47-51, 54, 76, 78, 108) are slots no screen
// shows; they stay empty until a language file fills them.
const std::pair<int, QString> DefaultTexts[] = {
    {1, u"&English"_s},
    {2, u"&Game"_s},
    {3, u"&Options"_s},
    {4, u"&Pause"_s},
    {5, u"Highs&cores..."_s},
    {6, u"E&xit"_s},
    {7, u"&Tetris Type"_s},
    {8, u"Start &Level"_s},
    {9, u"&Difficulty"_s},
    {10, u"&Easy"_s},
    {11, u"&Normal"_s},
    {12, u"&Hard"_s},
    {13, u"Show &Next Figure"_s},
    {14, u"&Background..."_s},
    {15, u"Block &Set..."_s},
    {16, u"S&ounds..."_s},
    {17, u"Di&mensions..."_s},
    {18, u"Game &Control..."_s},
    {19, u"&Language"_s},
    {20, u"&About..."_s},
    {21, u"&Help"_s},
    {23, u"&Web Site"_s},
    {24, u"Help &Topics"_s},
    {25, u"Send &Feedback"_s},
    {26, u"Report a &Bug"_s},
    {27, u"&Load..."_s},
    {28, u"S&ave..."_s},
    {29, u"Go to &Languages Download Page"_s},
    {30, u"Next"_s},
    {31, u"Pause"_s},
    {32, u"Score"_s},
    {33, u"Level"_s},
    {34, u"&Start"_s},
    {35, u"&Stop"_s},
    {36, u"Exit game?"_s},
    {37, u"Lines"_s},
    {38, u"Blocks"_s},
    {39, u"Cancel"_s},
    {41, u"Stop playing?"_s},
    {42, u"Game over!"_s},
    {43, u"Highscores"_s},
    {44, u"&Reset Highscores"_s},
    {45, u"About"_s},
    {46, u"Version"_s},
    {52, u"Please send us your comments or suggestions"_s},
    {53, u"Download the latest version here"_s},
    {55, u"Block Set"_s},
    {56, u"Example"_s},
    {57, u"Dimensions"_s},
    {58, u"Window size"_s},
    {59, u"Small"_s},
    {60, u"Medium"_s},
    {61, u"Large"_s},
    {62, u"Apply"_s},
    {63, u"&Columns"_s},
    {64, u"&Rows"_s},
    {65, u"Game Control"_s},
    {66, u"&Keyboard"_s},
    {67, u"&Mouse"_s},
    {68, u"&Joystick"_s},
    {69, u"&Reverse buttons"_s},
    {70, u"Joystick &sensitivity:"_s},
    {71, u"Mouse &sensitivity:"_s},
    {72, u"See Help for more information"_s},
    {73, u"Mouse control"_s},
    {74, u"Keyboard control"_s},
    {75, u"Joystick control"_s},
    {77, u"Please enter your &name:"_s},
    {79, u"Sounds"_s},
    {80, u"&No Sound"_s},
    {81, u"Use PC-&Speaker"_s},
    {82, u"&Play background music"_s},
    {83, u"'&Drop' Sound:"_s},
    {84, u"'&Remove' Sound:"_s},
    {85, u"'Next &Level' Sound:"_s},
    {86, u"'&Game Over' Sound:"_s},
    {87, u"'&Best Scores' Sound:"_s},
    {88, u"Play"_s},
    {89, u"Browse..."_s},
    {90, u"Background"_s},
    {91, u"Choose background picture"_s},
    {92, u"Use external background picture"_s},
    {93, u"Background picture file:"_s},
    {94, u"Show borders"_s},
    {95, u"Text's color:"_s},
    {96, u"Score's color:"_s},
    {97, u"File reading error."_s},
    {98, u"The joystick driver is not present."_s},
    {99, u"Cannot capture joystick input because a required service (such as a Windows timer) is unavailable."_s},
    {100, u"Joystick is not connected to the system."_s},
    {101, u"Joystick calibrating error."_s},
    {102, u"There is no file with such a name."_s},
    {103, u"File saving error."_s},
    {104, u"Note that a restart of %s is required for the changes to take effect."_s},
    {105, u"Full screen"_s},
    {106, u"Are you sure?"_s},
    {107, u"Playing area"_s},
    {109, u"More Games"_s},
    {110, u"More Arcade Games"_s},
    {111, u"More Tetris Games"_s},
    {112, u"Choose the Action in the list and press a key you want."_s},
    {113, u"Backspace to clear key."_s},
    {114, u"Keys in Use"_s},
    {115, u"Default Keys"_s},
    {116, u"User Defined Keys"_s},
    {117, u"Action"_s},
    {118, u"Default Keys"_s},
    {119, u"User Defined Keys"_s},
    {120, u"Move Left"_s},
    {121, u"Move Right"_s},
    {122, u"Rotate"_s},
    {123, u"Drop"_s},
    {124, u"Down"_s},
    {125, u"Not Assigned"_s},
    {126, u"Default background"_s},
    {127, u"Type"_s},
    {128, u"Next Music Track"_s},
    {129, u"Custom Sounds"_s},
    {130, u"Internet Options"_s},
    {131, u"Check for new version every"_s},
    {132, u"days"_s},
    {133, u"StartUp"_s},
    {134, u"World's Highscores"_s},
    {135, u"Send your best results to World's Highscores page"_s},
    {136, u"Send additional information"_s},
    {137, u"Your country"_s},
    {138, u"Check new version"_s},
    {139, u"The newest version of Brikkon is"_s},
    {140, u"You can download new version frow our web-site"_s},
    {141, u"Download"_s},
    {142, u"Can't connect to server!"_s},
    {143, u"You have newest version."_s},
    {144, u"Send the result to World's Highscores page"_s},
    {145, u"Fill in your country to display at World's Highscores table"_s},
    {146, u"Load random skin on new game"_s},
    // The program's own: %1 is the file or address a desktop handler refused.
    {147, u"Could not open %1."_s},
};

const QString Empty;

}  // namespace

MessageTable::MessageTable()
    : StartStopCaptions{u"&Start"_s, u"&Stop"_s}
{
    for (const auto& [n, text] : DefaultTexts)
        texts_[n] = text;
}

const QString& MessageTable::operator[](int n) const
{
    if (n < 1 || n > Count)
        return Empty;
    return texts_[n];
}

void MessageTable::set(int n, const QString& text)
{
    if (n >= 1 && n <= Count)
        texts_[n] = text;
}

// The file is read once for the whole table: reading it anew for each of
// the messages, as ReadMessage does, cost every start about 150 opens.
void LoadMessageTable(MessageTable& table, const TLanguage& language)
{
    const IniFile file(language.LanguageFile);
    for (int n = 1; n <= MessageTable::Count; ++n) {
        const QString key = QString::number(n);
        const QString text = file.ReadString(u"Messages", key, key);
        if (text != key)
            table.set(n, text);
    }
}

QString StripAmpersands(const QString& text)
{
    return RemoveChar(u'&', text);
}

QString RemoveChar(QChar c, const QString& text)
{
    QString result = text;
    result.remove(c);
    return result;
}

}  // namespace brikkon
