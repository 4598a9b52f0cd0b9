#pragma once

#include "Core/Integrations/CustomConnector.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QUrl>

#include <optional>
#include <variant>

namespace velkin {

// The card on which the user adds or edits a custom connector. Saved secrets
// never enter it: an edited connector shows masked environment values and
// an empty API key.
struct CustomConnectorDraft {
    enum class Field { Name, Url, Command, Environment };

    struct EnvironmentLine {
        QString name;
        // Absent for a masked line: keep the value saved for this name.
        std::optional<QString> value;
        bool operator==(const EnvironmentLine&) const = default;
    };

    struct Environment {
        struct Lines {
            QList<EnvironmentLine> lines;
            bool operator==(const Lines&) const = default;
        };
        // The 1-based number of the first line that is not NAME=value.
        struct Bad {
            qsizetype line = 0;
            bool operator==(const Bad&) const = default;
        };
        std::variant<Lines, Bad> value;
        bool operator==(const Environment&) const = default;
    };

    static constexpr qsizetype nameLimit = 40;
    // Shown in place of a saved environment value.
    static constexpr QStringView mask = u"\u2022\u2022\u2022\u2022\u2022\u2022";

    QString name;
    bool isCommand = false;
    QString url;
    // A new key as typed; empty when none was typed.
    QString apiKey;
    QString command;
    // One NAME=value per line.
    QString environment;

    bool operator==(const CustomConnectorDraft&) const = default;

    // The draft of a saved connector.
    static CustomConnectorDraft editing(const CustomConnector& connector);

    QString trimmedName() const;
    // An https address, or an http one on this machine.
    std::optional<QUrl> parsedURL() const;
    // Whether a server may be reached at the address: https, or http on this
    // machine.
    static bool isServerAddress(const QUrl& address);
    // A letter or "_", then letters, digits and "_" (ASCII only).
    static bool isEnvironmentName(QStringView name);
    Environment environmentLines() const;
    // The message each unacceptable field shows; empty when the draft can be
    // saved. `otherNames` are the names of the other saved connectors.
    QMap<Field, QString> errors(const QStringList& otherNames) const;
};

} // namespace velkin
