#pragma once

#include "Core/Act/ActHistory.h"
#include "Core/AppGuides/AppGuide.h"
#include "Core/Computer/ComputerApp.h"
#include "Core/Computer/ComputerState.h"

#include <QList>
#include <QString>

#include <optional>

// The prompts of the acting loop: the system prompt that teaches the
// one-action language, each step's user text and the screenshot's label.
namespace velkin::ActPromptBuilder {

QString systemPrompt();
// The target line while the run has no target yet.
QString noTarget();

// The goal, the target, the running apps, the history, the latest reading
// (rendered without a guide) and, when given, the app's guide.
QString userText(const QString& goal, const std::optional<QString>& target, const QList<ComputerApp>& runningApps,
    const ActHistory& history, const std::optional<ComputerState>& reading, const AppGuide* guide = nullptr);

// Like "Safari window, 800x600 pixels".
QString imageLabel(const ComputerState& reading);

} // namespace velkin::ActPromptBuilder
