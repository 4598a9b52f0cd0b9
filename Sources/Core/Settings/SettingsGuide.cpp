#include "Core/Settings/SettingsGuide.h"

#include "Core/Support/Text.h"

#include <QStringList>

namespace velkin {

QString SettingsGuide::block(const QMap<SettingID, QString>& values)
{
    QStringList lines { QStringLiteral("Velkin's settings, where each one is, and what it's set to now:") };
    for (const SettingID id : SettingIDs::allCases()) {
        QString line = QStringLiteral("- ") + SettingIDs::toRawValue(id) + QStringLiteral(" (") + SettingIDs::place(id)
            + QStringLiteral("): ") + SettingIDs::about(id);
        if (const auto value = values.constFind(id); value != values.constEnd())
            line += QStringLiteral(". now ") + Text::collapsed(*value);
        lines.append(line);
    }
    return lines.join(u'\n');
}

} // namespace velkin
