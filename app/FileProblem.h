#pragma once

#include <QString>

namespace brikkon {

class MessageTable;

// Why a file the player named could not be read or written, looked up after
// the failure: the system's own text where the system refuses the file,
// else the game's translated reason.
QString ReadProblem(const QString& path, const MessageTable& messages);
// Empty when the folder takes a new file and the reason cannot be told.
QString WriteProblem(const QString& path);

// An error message with the file and the reason on a second line.
QString FileErrorText(const QString& message, const QString& path, const QString& reason);

}  // namespace brikkon
