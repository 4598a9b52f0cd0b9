#include "Core/VoiceTurn/TurnPrompt.h"

#include "Core/Prompting/SystemPromptBuilder.h"

namespace velkin {

QString TurnPrompt::text() const
{
    namespace Builder = SystemPromptBuilder;
    QString prompt = memory ? Builder::withMemory(base, *memory, userNotes) : Builder::withUserNotes(base, userNotes);
    if (wozzles)
        prompt = Builder::withWozzles(prompt, *wozzles);
    if (acting)
        prompt = Builder::withActing(prompt);
    if (apps)
        prompt = Builder::withApps(prompt, *apps);
    if (settings)
        prompt = Builder::withSettings(prompt, *settings);
    if (spotify)
        prompt = Builder::withSpotify(prompt);
    if (reading)
        prompt = Builder::withReading(prompt);
    if (suggestion)
        prompt = Builder::withSuggestion(prompt, suggestion->wozzleName, suggestion->title);
    if (approval)
        prompt = Builder::withApproval(prompt, approval->question, approval->details);
    if (pausedWalkthrough)
        prompt = Builder::withPausedWalkthrough(prompt, *pausedWalkthrough);
    if (guide)
        prompt = Builder::withAppGuide(prompt, guide->guide, guide->place);
    if (screenUnseen)
        prompt = Builder::withScreenUnseen(prompt);
    if (note)
        prompt += QStringLiteral("\n\nRight now: ") + *note;
    return prompt;
}

} // namespace velkin
