/*
 * Stands in for the settings shown in the notch: calls from the code under test land in public
 * fields, and its questions are answered from fields the test sets. The stored callbacks let the
 * test play the user's side.
 */
#pragma once

#include "Core/Contracts/NotchSettings.h"

#include <QHash>
#include <QList>

#include <optional>

namespace velkin {

class FakeNotchSettings final : public NotchSettings {
public:
    std::optional<SettingsPage> page;
    QList<SettingID> highlights;
    int hides = 0;
    bool claims = false;
    bool suggests = true;
    QHash<ShortcutAction, ShortcutBinding> bindings;
    std::function<void()> back;
    std::function<void()> changed;

    void setPage(SettingsPage shown) override { page = shown; }
    void highlight(SettingID id) override
    {
        // Highlighting also moves to the page that holds the setting, replacing the one set
        // before.
        page = SettingIDs::page(id);
        highlights.append(id);
    }
    void hidden() override { ++hides; }
    bool claimsEscape() const override { return claims; }
    bool suggestsTasks() const override { return suggests; }
    ShortcutBinding binding(ShortcutAction action) const override
    {
        // Actions the test has not bound fall back to their standard shortcut, so `bindings` needs
        // just the exceptions.
        return bindings.value(action, ShortcutBinding::standard(action));
    }
    void setOnBack(std::function<void()> action) override { back = std::move(action); }
    void setOnChange(std::function<void()> listener) override { changed = std::move(listener); }

    // Changes the suggest-tasks setting and tells the listener.
    void setSuggests(bool value)
    {
        // Stored before the call, so a listener that asks suggestsTasks() gets the new value.
        suggests = value;
        if (changed)
            changed();
    }
};

} // namespace velkin
