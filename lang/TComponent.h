#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace brikkon {

enum class PropertyKind { String, Integer, StringList };

// A property that can be set by name. Only the setter of its kind is used;
// the reader gives the current text of a string property.
struct PublishedProperty {
    PropertyKind Kind = PropertyKind::String;
    std::function<QString()> Text;
    std::function<void(const QString&)> SetString;
    std::function<void(int)> SetInteger;
    std::function<void(const QStringList&)> SetStrings;

    static PublishedProperty String(std::function<QString()> text, std::function<void(const QString&)> set);
    static PublishedProperty Integer(std::function<void(int)> set);
    static PublishedProperty Strings(std::function<void(const QStringList&)> set);
};

// A named part of the program that language files can reach: it has an
// owner, owned components in the order they were added, and properties
// that can be looked up by name. The owner destroys what it owns.
class TComponent {
public:
    explicit TComponent(QString name = {});
    virtual ~TComponent();
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    const QString& Name() const { return name_; }
    TComponent* Owner() const { return owner_; }
    // The component that owns all others: the application.
    TComponent& Root();

    // Takes the component over and returns it; it goes after those owned so far.
    template <class T>
    T& Add(std::unique_ptr<T> component)
    {
        T& added = *component;
        Adopt(std::unique_ptr<TComponent>(std::move(component)));
        return added;
    }
    TComponent& Add(QString name) { return Add(std::make_unique<TComponent>(std::move(name))); }

    // The first owned component whose name equals name when the ASCII
    // letters of both are upper-cased; nullptr when there is none.
    TComponent* FindComponent(QStringView name) const;
    int ComponentCount() const { return int(components_.size()); }

    // Names compare without regard to case; publishing a name again
    // replaces the property.
    void Publish(const QString& name, PublishedProperty property);
    const PublishedProperty* FindProperty(QStringView name) const;

private:
    void Adopt(std::unique_ptr<TComponent> component);

    QString name_;
    TComponent* owner_ = nullptr;
    std::vector<std::unique_ptr<TComponent>> components_;
    std::map<QString, PublishedProperty> properties_;  // keyed by upper-case name
};

// "Caption" -> "CAPTION", touching the letters a to z only.
QString AsciiUpperCase(QStringView text);

}  // namespace brikkon
