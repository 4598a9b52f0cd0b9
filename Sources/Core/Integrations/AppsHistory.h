#pragma once

#include "Core/JSON/JSONValue.h"
#include "Core/Integrations/AppDirectory.h"
#include "Core/Integrations/AppNames.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velkin {

// The steps of one spoken apps turn, from which the next prompt and the
// final chat message are made. It only grows.
struct AppsHistory {
    struct Entry {
        // What the model is shown about this step.
        QString text;
        // A short line for the user about a step that succeeded.
        std::optional<QString> done;
        bool operator==(const Entry&) const = default;
    };

    // Characters of an action's result kept in an entry.
    static constexpr qsizetype resultLimit = 8000;

    QList<Entry> entries;

    bool operator==(const AppsHistory&) const = default;

    // After a find; `listing` is the reply the model sees.
    void recordFind(const std::optional<QString>& app, const QString& query, const QString& listing,
                    const AppNames& names);
    // After a run answered with a result.
    void recordRun(const QString& action, const JSONValue::Object& arguments, bool ok, const QString& result,
                   const AppNames& names, const AppDirectory& directory = AppDirectory::shared());
    // A correction or another reply that ends a step without a result.
    void note(const QString& text);

    QStringList doneList() const;
    // "1. …" per entry, or "Nothing yet.".
    QString numbered() const;
    // The chat text of a finished turn: what was said, the done lines not yet
    // written (after the first `skippingDone`) and the ending, a blank line
    // between them.
    QString messageText(const QString& spoken, const std::optional<QString>& ending, qsizetype skippingDone) const;

    // Compact JSON of a run's arguments, keys sorted, "/" as is; "{}" when
    // they cannot be written.
    static QString argumentsText(const JSONValue::Object& arguments);
};

} // namespace velkin
