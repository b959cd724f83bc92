#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace brikkon {

// The picture filter in its "text|patterns|text|patterns" form: every
// format a background may come in (PictureExtensions), then each alone.
QString PictureFilter();

// A "text|patterns|..." filter as Qt's file dialog takes it: each pattern
// list joined by spaces, the text shown as it stands.
QStringList NameFiltersFrom(const QString& filter);

// The open-picture dialog: a file-open dialog whose side shows the picture
// under the cursor. Returns the chosen path, or an empty text on Cancel.
QString ChoosePicture(QWidget* parent, const QString& title, const QString& startPath);

}  // namespace brikkon
