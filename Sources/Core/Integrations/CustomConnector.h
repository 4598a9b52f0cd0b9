#pragma once

#include "Core/JSON/JSONValue.h"

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUuid>

#include <variant>

namespace velkin {

// An MCP server the user added by hand: an address reached over streamable
// HTTP, or a command started on this machine. Secrets (an API key, the
// environment's values) are stored apart from the record, under its id.
struct CustomConnector {
    // An absolute server address.
    struct Url {
        QUrl url;
        bool operator==(const Url&) const = default;
    };
    // A command line to start as typed, and the names of the environment
    // variables whose values are stored as secrets.
    struct Command {
        QString line;
        QStringList environmentNames;
        bool operator==(const Command&) const = default;
    };
    using Kind = std::variant<Url, Command>;

    QUuid id;
    // As the user typed it, trimmed.
    QString name;
    // Unique machine name made once when the connector is added; renaming
    // does not change it.
    QString slug;
    Kind kind;
    bool hasAPIKey = false;

    bool operator==(const CustomConnector&) const = default;

    // The subtitle under the name: the command line, or the address as host,
    // port and path.
    QString detail() const;

    JSONValue toJson() const;
    // Strict: all five members, and exactly one known case of "kind".
    static CustomConnector fromJson(const JSONValue& json);
};

} // namespace velkin
