#pragma once

#include "Core/Contracts/BuddyMode.h"
#include "Core/Dictation/DictationPill.h"

#include <QString>

#include <optional>

namespace velkin {

// What the status pill in the notch says and shows.
struct NotchPillStyle {
    // The animated mark beside the words.
    enum class Icon { Ticks, Dots, Waveform, None };

    QString label;
    // "#RRGGBB", as RGBColor reads it.
    QString glowHex;
    QString iconHex;
    Icon icon = Icon::None;
    // Points added to the standard pill width for a long label.
    double extraWidth = 0;

    bool operator==(const NotchPillStyle&) const = default;

    // The pill of a companion mode; none while it follows the cursor.
    static std::optional<NotchPillStyle> style(const BuddyMode& mode);
    // The pill of a dictation; a note is shown as written.
    static NotchPillStyle style(const DictationPill& pill);
    // "Using ", the app's first 18 characters and "...", cut or not.
    static NotchPillStyle acting(const QString& app);

    // Always-on listening waits for speech.
    static NotchPillStyle alwaysOn();
    // Always-on listening hears the user: the look of listening.
    static NotchPillStyle alwaysOnHearing();
};

} // namespace velkin
