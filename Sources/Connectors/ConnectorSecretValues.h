#pragma once

#include "Connectors/OAuthState.h"
#include "Core/JSON/JSONValue.h"

#include <QMap>
#include <QString>

#include <optional>

namespace velkin {

// The secrets of one custom connector, which never go into connectors.json:
// a remote connector's API key and sign-in, a local command's environment
// values. Stored whole, as one JSON document per connector.
struct ConnectorSecretValues {
    std::optional<QString> apiKey;
    // Environment variable name to value, for a command connector.
    QMap<QString, QString> environment;
    std::optional<OAuthState> oauth;

    bool operator==(const ConnectorSecretValues&) const = default;

    // No key, no environment, no sign-in: the connector has no secrets.
    bool isEmpty() const { return *this == ConnectorSecretValues {}; }

    // "environment" is always written and required on reading; "apiKey" and
    // "oauth" only when present.
    JSONValue toJson() const;
    static ConnectorSecretValues fromJson(const JSONValue& value);
};

} // namespace velkin
