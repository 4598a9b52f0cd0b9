#pragma once

#include "Core/Integrations/CustomConnector.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace velkin {

// How an app or connector named as a source is drawn: its logo, or a glyph
// when there is none.
struct SourceAppLook {
    std::optional<QUrl> logo;
    // The name of the glyph drawn without a logo.
    QString symbol;

    bool operator==(const SourceAppLook&) const = default;

    // The glyph says what kind of thing the source is: a local command, a
    // server reached by address, or (no connector) one of the connected apps.
    static SourceAppLook make(const std::optional<QUrl>& logo, const std::optional<CustomConnector>& custom);
};

} // namespace velkin
