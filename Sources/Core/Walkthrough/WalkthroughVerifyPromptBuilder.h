#pragma once

#include "Core/Walkthrough/WalkthroughClick.h"
#include "Core/Walkthrough/WalkthroughStep.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The two texts of a walkthrough's progress check: asking the model, from
// fresh screenshots, whether the current step is done, or where its target
// is before any click.
namespace velkin::WalkthroughVerifyPromptBuilder {

QString systemPrompt();

// The goal, every step marked done, current or pending by its number
// against `currentStepNumber`, and where the user clicked; without a click,
// the request to locate the current step's target.
QString userMessage(const QString& goal, const QList<WalkthroughStep>& steps, int currentStepNumber,
    const std::optional<WalkthroughClick>& click, const QStringList& earlierDone);

} // namespace velkin::WalkthroughVerifyPromptBuilder
