/*
 * Keeps a tree of named components, each with a table of properties that are set through stored
 * functions. Adopt links a component to its owner, Root climbs those links, and FindComponent
 * looks one level down, so a longer path takes one call for each step.
 */
#include "lang/TComponent.h"

namespace brikkon {

PublishedProperty PublishedProperty::String(std::function<QString()> text, std::function<void(const QString&)> set)
{
    PublishedProperty p;
    p.Kind = PropertyKind::String;
    p.Text = std::move(text);
    p.SetString = std::move(set);
    return p;
}

PublishedProperty PublishedProperty::Integer(std::function<void(int)> set)
{
    // Text stays empty here, and calling an empty std::function throws, so callers look at Kind
    // first.
    PublishedProperty p;
    p.Kind = PropertyKind::Integer;
    p.SetInteger = std::move(set);
    return p;
}

PublishedProperty PublishedProperty::Strings(std::function<void(const QStringList&)> set)
{
    PublishedProperty p;
    p.Kind = PropertyKind::StringList;
    p.SetStrings = std::move(set);
    return p;
}

TComponent::TComponent(QString name)
    : name_(std::move(name))
{
}

// Owned components go in the reverse of their order, the newest first.
TComponent::~TComponent()
{
    // A vector does not promise an order for destroying its elements, so they are popped one by
    // one.
    while (!components_.empty())
        components_.pop_back();
}

TComponent& TComponent::Root()
{
    TComponent* c = this;
    while (c->owner_)
        c = c->owner_;
    return *c;
}

void TComponent::Adopt(std::unique_ptr<TComponent> component)
{
    // The plain pointer stays valid because the owner holds the component and so outlives it.
    component->owner_ = this;
    components_.push_back(std::move(component));
}

TComponent* TComponent::FindComponent(QStringView name) const
{
    const QString wanted = AsciiUpperCase(name);
    for (const auto& c : components_)
        if (AsciiUpperCase(c->name_) == wanted)
            return c.get();
    return nullptr;
}

void TComponent::Publish(const QString& name, PublishedProperty property)
{
    // FindProperty must fold names in the same way. This is the full Unicode toUpper, not the
    // AsciiUpperCase used for component names.
    properties_.insert_or_assign(name.toUpper(), std::move(property));
}

const PublishedProperty* TComponent::FindProperty(QStringView name) const
{
    const auto it = properties_.find(name.toString().toUpper());
    return it == properties_.end() ? nullptr : &it->second;
}

QString AsciiUpperCase(QStringView text)
{
    QString upper = text.toString();
    // 'e' (101) becomes 'E' (69), while an accented letter stays as it is.
    for (QChar& c : upper)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - ('a' - 'A'));
    return upper;
}

}  // namespace brikkon
