#pragma once

#include <QString>

#include <optional>

namespace velkin {

enum class IntegrationDot { Green, Amber };

enum class IntegrationButtonStyle {
    // The prominent style.
    Blue,
    White,
};

// How one row of the Integrations page shows.
struct IntegrationRowDisplay {
    // The line under the row's name.
    std::optional<QString> status;
    std::optional<IntegrationDot> dot;
    // The main button's title.
    QString button;
    IntegrationButtonStyle style = IntegrationButtonStyle::Blue;
    bool isEnabled = false;
    // A second, plain button's title.
    std::optional<QString> secondary;

    bool operator==(const IntegrationRowDisplay&) const = default;
};

} // namespace velkin
