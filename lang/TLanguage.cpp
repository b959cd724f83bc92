/*
 * Carries values from a language file into the component tree. Translate looks up each line of the
 * property list and hands the value to Apply, which walks from the root to the component, lets
 * OnTranslate change the value and calls the setter for the property's kind.
 */
#include "lang/TLanguage.h"

#include "lang/IniFile.h"
#include "lang/PropertyValues.h"

using namespace Qt::StringLiterals;

namespace brikkon {

TLanguage::TLanguage(QString name)
    : TComponent(std::move(name))
{
    // Publishing these puts the component itself within reach of the paths it translates.
    Publish(u"LanguageFile"_s, PublishedProperty::String([this] { return LanguageFile; },
                                                         [this](const QString& v) { LanguageFile = v; }));
    Publish(u"Separator"_s, PublishedProperty::String([this] { return separator_; },
                                                      [this](const QString& v) { SetSeparator(v); }));
    Publish(u"Properties"_s, PublishedProperty::Strings([this](const QStringList& v) { SetProperties(v); }));
}

void TLanguage::SetSeparator(const QString& separator)
{
    separator_ = separator.trimmed().isEmpty() ? u","_s : separator;
}

void TLanguage::Translate()
{
    if (OnBeforeTranslation)
        OnBeforeTranslation(*this);
    // Opened after OnBeforeTranslation, so that handler can still choose another LanguageFile for
    // this run.
    const IniFile file(LanguageFile);
    // A copy: a run may set this component's own list.
    const QStringList lines = properties_;
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        // The line is the key just as it stands; Apply trims its own copy. A missing key gives an
        // empty value, which Apply passes over.
        Apply(line, file.ReadString(u"Translations", line, QString()));
    }
    if (OnAfterTranslation)
        OnAfterTranslation(*this);
}

QString TLanguage::ReadMessage(const QString& key) const
{
    return IniFile(LanguageFile).ReadString(u"Messages", key, key);
}

void TLanguage::Apply(const QString& path, const QString& value)
{
    QString rest = path.trimmed();
    if (rest.isEmpty())
        return;
    TComponent* component = &Root();
    qsizetype dot;
    // "MainForm.FileMenuItem.Caption" takes two rounds and leaves "Caption" in rest. A path
    // without a dot names a property of the root. After a failed lookup the loop only uses up the
    // remaining names.
    while ((dot = rest.indexOf(u'.')) >= 0) {
        const QString name = rest.first(dot).trimmed();
        rest = rest.sliced(dot + 1).trimmed();
        if (component)
            component = component->FindComponent(name);
    }
    if (!component || value.isEmpty())
        return;

    const PublishedProperty* property = component->FindProperty(rest);
    QString newValue = value;
    // The handler is called even when the property does not exist, so this comes before the null
    // check below. Only string properties have an old value to show.
    if (OnTranslate) {
        const QString oldValue = property && property->Kind == PropertyKind::String ? property->Text() : QString();
        OnTranslate(*this, *component, rest, oldValue, newValue);
    }
    if (!property)
        return;
    switch (property->Kind) {
    case PropertyKind::String: property->SetString(newValue); break;
    case PropertyKind::Integer: property->SetInteger(StrToInt(newValue)); break;
    case PropertyKind::StringList: property->SetStrings(SplitBySeparator(newValue, separator_)); break;
    }
}

}  // namespace brikkon
