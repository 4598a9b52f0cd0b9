#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// Short utterances that decide what a turn does besides what the model
// answers: a hold phrase starts nothing, a continue phrase resumes a paused
// walkthrough, and a bare agreement right after the companion's own reply
// carries the earlier request into a hand-off.
namespace velkin::TurnIntent {

// Lower-cased, the typographic apostrophe made plain, split at everything
// that is not a letter, a number or an apostrophe.
QStringList words(QStringView text);

bool isHold(QStringView text);
bool isContinue(QStringView text);
// One to six agreement words, starting with an agreement such as "yes",
// "go ahead" or "sounds good".
bool isAgreement(QStringView text);

// What to hand to an agent: after the companion's own reply, a bare
// agreement carries the previous request with it ("find me flights", a blank
// line, "yes please"); otherwise the transcript alone.
QString handoffQuestion(const QString& transcript, const std::optional<QString>& previousUserText,
    bool previousIsBuddyReply);

} // namespace velkin::TurnIntent
