#pragma once

#include "lang/MessageId.h"

#include <QString>

#include <array>

namespace brikkon {

class TLanguage;

// The translatable texts, looked up by name (MessageId). Every screen
// reads the current entry when it is built, so a language switch reaches the
// next screen without further bookkeeping. The first 146 are the classic
// table; texts the program shows beyond it follow from 147 on.
class MessageTable {
public:
    static constexpr int Count = static_cast<int>(MessageId::RepeatSideways);

    MessageTable();  // the built-in English texts

    // An id outside 1..Count, which only a cast can make, reads as an empty
    // text and cannot be set: a damaged language file must never take the
    // program down.
    const QString& operator[](MessageId id) const;
    void set(MessageId id, const QString& text);

    // Captions of the start and the stop command, indexed by the command's
    // tag (0 while no game runs, 1 while one runs).
    std::array<QString, 2> StartStopCaptions;

private:
    std::array<QString, Count + 1> texts_;
};

// Reads every message from the language file. A text equal to its own
// number (case-sensitive) means the file lacks it, so "5=5" cannot set
// message 5 and a missing key keeps the previous language's text; a key
// with an empty value makes the message empty.
void LoadMessageTable(MessageTable& table, const TLanguage& language);

// "&Tetris Type" -> "Tetris Type": dialog titles are made from menu captions.
QString StripAmpersands(const QString& text);
// Removes every occurrence of c, e.g. double quotes from typed file names.
QString RemoveChar(QChar c, const QString& text);

}  // namespace brikkon
