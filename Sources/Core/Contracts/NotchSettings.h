#pragma once

#include "Core/Input/ShortcutBinding.h"
#include "Core/Settings/SettingID.h"
#include "Core/Settings/SettingsPage.h"

#include <functional>

namespace velkin {

// The settings model as the notch model sees it: the settings pages shown
// inside the home panel, the setting ring, the suggest-tasks setting and the
// shortcut bindings. The settings model implements it. Main thread only.
class NotchSettings {
public:
    virtual ~NotchSettings() = default;

    // Shows the page; leaving a page ends what runs on it (a shortcut
    // recording, the microphone test, a voice sample) and clears the ring of
    // a setting on another page. Setting the page shown changes nothing.
    virtual void setPage(SettingsPage page) = 0;

    // Shows the setting's page with the setting ringed; ringing the same
    // setting again rings it anew.
    virtual void highlight(SettingID id) = 0;

    // The pages went out of sight: a shortcut recording, the microphone test
    // and a voice sample end, and the ring is cleared.
    virtual void hidden() = 0;

    // Whether the pages keep the Escape key for themselves: while a shortcut
    // is being recorded, and shortly after Escape cancelled a recording.
    virtual bool claimsEscape() const = 0;

    // Whether daily task suggestions are made and shown.
    virtual bool suggestsTasks() const = 0;

    // The user's binding of the action, else its standard binding.
    virtual ShortcutBinding binding(ShortcutAction action) const = 0;

    // What the pages' back button runs. One action; each call replaces it.
    virtual void setOnBack(std::function<void()> back) = 0;

    // Told after every change of suggestsTasks(). One listener; each call
    // replaces it.
    virtual void setOnChange(std::function<void()> changed) = 0;
};

} // namespace velkin
