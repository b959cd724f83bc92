#pragma once

#include <QString>
#include <QUrl>

namespace brikkon {

// The address of the help document "bk.html" in folder, at the anchor of
// topic ("contents" when empty); an empty URL when the file is missing.
QUrl HelpAddress(const QString& folder, const QString& topic = {});

// Opens the help in the program's folder at its contents or at a topic such
// as "Topic130"; a missing file is reported as a document that could not
// be opened.
void OpenHelp(const QString& topic = {});

}  // namespace brikkon
