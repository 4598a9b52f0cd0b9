#pragma once

#include <QString>
#include <QStringList>

// How the suggestions entry of the chat list and of the quick peek reads.
namespace velkin::SuggestionRules {

// The first waiting suggestion's title, or that all are answered.
QString rowPreview(const QStringList& pendingTitles);

} // namespace velkin::SuggestionRules
