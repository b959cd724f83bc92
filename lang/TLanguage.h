#pragma once

#include "lang/TComponent.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace brikkon {

class TLanguage;

using TNotifyEvent = std::function<void(TLanguage& sender)>;
// May replace NewValue; what it leaves there is set, even when empty.
using TLanguageNotifyEvent = std::function<void(TLanguage& sender, TComponent& component, const QString& propertyName,
                                                const QString& oldValue, QString& newValue)>;

// Translates the program from a language file. A run sets, for every
// property path of Properties ("MainForm.FileMenuItem.Caption"), the value
// the file's "Translations" section gives that path; ReadMessage reads the
// "Messages" section. The file is read anew for every run and message.
class TLanguage : public TComponent {
public:
    explicit TLanguage(QString name = QStringLiteral("Language"));

    QString LanguageFile;  // full path
    TNotifyEvent OnBeforeTranslation;
    TNotifyEvent OnAfterTranslation;
    TLanguageNotifyEvent OnTranslate;

    const QStringList& Properties() const { return properties_; }
    void SetProperties(const QStringList& lines) { properties_ = lines; }

    // Blank (spaces only) stores ","; anything else is kept as given.
    const QString& Separator() const { return separator_; }
    void SetSeparator(const QString& separator);

    // One translation run. Paths start at the application (the root owner
    // of this component). A path that leads nowhere, a property that does
    // not exist and an empty value change nothing. A value that is no
    // whole number for an integer property throws EConvertError, and the
    // lines after it and OnAfterTranslation are left out.
    void Translate();
    // The text of message Key, or Key itself when the file lacks it.
    QString ReadMessage(const QString& key) const;

    // Sets one value at the end of one path, as a run does.
    void Apply(const QString& path, const QString& value);

private:
    QStringList properties_;
    QString separator_;
};

}  // namespace brikkon
