/*
 * Puts real language files on disk for tests that need a path to read. The scratch folder is
 * deleted together with the LanguageFiles object, so no returned path may be used after it.
 */
#pragma once

#include "lang/TLanguage.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brikkon::testing {

// A language file written into a scratch folder.
class LanguageFiles {
public:
    QString Write(const QString& name, const QByteArray& contents)
    {
        const QString path = dir_.filePath(name);
        QFile file(path);
        // A short write counts as a failure too, but the path is still returned and the test runs
        // on.
        if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
            ADD_FAILURE() << "cannot write " << path.toStdString();
        return path;
    }
    QString Folder() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

}  // namespace brikkon::testing
