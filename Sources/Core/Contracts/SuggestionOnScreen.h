#pragma once

#include <QString>
#include <QUuid>

namespace velkin {

// The suggestion card the user is looking at, so that a voice turn can
// answer it.
struct SuggestionOnScreen {
    QUuid id;
    // The agent that proposes it.
    QString wozzleName;
    QString title;

    bool operator==(const SuggestionOnScreen&) const = default;
};

} // namespace velkin
