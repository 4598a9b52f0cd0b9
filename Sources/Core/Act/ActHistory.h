#pragma once

#include "Core/Act/ActCommand.h"
#include "Core/Computer/ComputerElement.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace velkin {

// The log of one acting run, phrased once for the next prompt and once for
// the chat message that reports the run. Entries are only ever appended.
struct ActHistory {
    // The longest typed text, value or label quoted whole in a phrase.
    static constexpr qsizetype textLimit = 40;

    struct Entry {
        QString text;
        // A step that succeeded; false for a failed step and for a note.
        bool isDone = false;
        bool operator==(const Entry&) const = default;
    };

    QList<Entry> entries;

    bool operator==(const ActHistory&) const = default;

    // `element` is the element the command acted on, when known; `app` may
    // be empty.
    void recordDone(const ActCommand& command, const std::optional<ComputerElement>& element, const QString& app);
    void recordFailure(const ActCommand& command, const std::optional<ComputerElement>& element, const QString& app,
        const QString& message);
    void note(const QString& line);

    QStringList doneList() const;
    // "1. ..." per entry, or "Nothing yet.".
    QString numbered() const;
    // The spoken words, the done steps joined with " · " and the ending, as
    // paragraphs; empty when there is none of them.
    QString messageText(const QString& spoken, const std::optional<QString>& ending) const;

    // The past-tense line and the attempt phrase of a command, or nothing for
    // the commands that do nothing on screen.
    static std::optional<std::pair<QString, QString>> phrase(
        const ActCommand& command, const std::optional<ComputerElement>& element, const QString& app);
    // The element's quoted label, else "the " and its role; "item " and the
    // number without an element record.
    static QString name(const std::optional<ComputerElement>& element, qint64 index);
};

} // namespace velkin
