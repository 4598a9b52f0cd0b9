/*
 * The glyph is chosen from the connector alone, even when a logo is given, so the look carries a
 * symbol in either case.
 */
#include "Core/Notch/SourceAppLook.h"

namespace velkin {

SourceAppLook SourceAppLook::make(const std::optional<QUrl>& logo, const std::optional<CustomConnector>& custom)
{
    QString symbol = QStringLiteral("square.grid.2x2");
    if (custom) {
        symbol = std::holds_alternative<CustomConnector::Command>(custom->kind) ? QStringLiteral("terminal")
                                                                                 : QStringLiteral("link");
    }
    return { logo, symbol };
}

} // namespace velkin
