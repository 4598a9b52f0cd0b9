#include "Core/Act/ActCommand.h"

#include <iterator>

namespace velkin {

std::optional<ComputerAction> ActCommand::computerAction(const std::optional<QString>& app) const
{
    if (const auto* open = std::get_if<Open>(&value))
        return ComputerAction { ComputerAction::OpenApp { open->app } };
    if (const auto* url = std::get_if<Url>(&value))
        return ComputerAction { ComputerAction::OpenURL { url->url, std::nullopt } };
    if (!app)
        return std::nullopt;
    if (const auto* click = std::get_if<Click>(&value))
        return ComputerAction { ComputerAction::Click { *app, click->target, click->clicks, click->button } };
    if (const auto* type = std::get_if<Type>(&value))
        return ComputerAction { ComputerAction::Type { *app, type->element, type->text } };
    if (const auto* set = std::get_if<Set>(&value))
        return ComputerAction { ComputerAction::SetValue { *app, set->element, set->text } };
    if (const auto* key = std::get_if<Key>(&value))
        return ComputerAction { ComputerAction::Key { *app, key->combo } };
    if (const auto* scroll = std::get_if<Scroll>(&value)) {
        std::optional<ClickTarget> target;
        if (scroll->element)
            target = ClickTarget { ClickTarget::Element { *scroll->element } };
        return ComputerAction { ComputerAction::Scroll { *app, target, scroll->direction, scroll->pages } };
    }
    return std::nullopt;
}

QString ActCommand::logName() const
{
    static constexpr const char16_t* names[] = {
        u"click", u"type", u"set", u"key", u"scroll", u"open", u"url", u"switch", u"done", u"stuck", u"confirm",
    };
    static_assert(std::size(names) == std::variant_size_v<decltype(value)>);
    return QString::fromUtf16(names[value.index()]);
}

} // namespace velkin
