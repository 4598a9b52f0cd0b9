#pragma once

#include "Core/Suggestions/AnsweredSuggestion.h"
#include "Core/Suggestions/ResearchFinding.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>
#include <QUuid>

namespace velkin {

// One recent run of an agent, told to the server as context.
struct SuggestionRecentRun {
    QString task;
    QString result;
    QDateTime at;

    bool operator==(const SuggestionRecentRun&) const = default;
};

// One agent as a request for suggestion cards describes it.
struct SuggestionWozzleContext {
    // Stays on this side: the server is not sent it.
    QUuid chatID;
    QString name;
    QString job;
    QList<SuggestionRecentRun> recent;

    bool operator==(const SuggestionWozzleContext&) const = default;
};

// What one request for suggestion cards sends.
struct SuggestionRequest {
    QList<SuggestionWozzleContext> wozzles;
    // The history of earlier cards and how the user answered them.
    QList<AnsweredSuggestion> answered;
    QDateTime localTime;
    // Every date of the request is written in it.
    QTimeZone timeZone;
    // Filled by the research that precedes the request; empty without one.
    QList<ResearchFinding> found;

    bool operator==(const SuggestionRequest&) const = default;
};

} // namespace velkin
