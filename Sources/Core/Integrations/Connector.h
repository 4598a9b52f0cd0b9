#pragma once

#include <QString>

namespace velkin {

// A known app or service of the connector catalogue.
struct Connector {
    enum class Kind {
        // Connected through the Velkin server's connected-app integrations.
        Composio,
        // Served inside the system itself (the Obsidian vault tools).
        LocalSkill,
    };

    QString name;
    // One sentence on what the assistant can do there.
    QString detail;
    Kind kind = Kind::Composio;

    bool operator==(const Connector&) const = default;
};

} // namespace velkin
