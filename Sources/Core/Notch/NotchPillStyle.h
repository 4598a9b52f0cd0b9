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

    static constexpr double height = 32;
    // The pill of a screen without a camera housing.
    static constexpr double standardWidth = 340;
    // Width added to a camera housing so that the words show beside it.
    static constexpr double notchWings = 192;
    // The extra width of the long labels (drawing, acting in an app).
    static constexpr double drawingExtraWidth = 20;

    QString label;
    // "#RRGGBB", as RGBColor reads it.
    QString glowHex;
    QString iconHex;
    Icon icon = Icon::None;
    // Points added to the standard pill width for a long label.
    double extraWidth = 0;

    bool operator==(const NotchPillStyle&) const = default;

    // Nothing in it moves.
    bool isStill() const { return icon == Icon::None; }

    // The pill's width beside a camera housing of that width, or the
    // standard width without one.
    static double width(std::optional<double> hardwareNotchWidth);
    // The same with room for the longest label; the notch panel is sized by it.
    static double maximumWidth(std::optional<double> hardwareNotchWidth);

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
