/*
 * Builds the texts the model is given for the spoken interview and turns its replies back into
 * data. The prompts ask for [DONE] and [NOTES], and the parsers search for those same words, so a
 * change to either side needs the matching change in the other. parseReply reads answers written
 * under system's rules, parseWrapUp reads what wrapUp asks for, and transcript puts the
 * conversation into plain text. Nothing is kept between calls except the marker pattern.
 */
#include "Core/Tour/InterviewPrompt.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>

namespace velkin::InterviewPrompt {

namespace {

// The whitespace around the marker belongs to the match, so "Nice. [done] Bye" is cleaned to
// "Nice. Bye" with one space, not three. Unicode properties make \s take in no-break spaces too.
const QRegularExpression& doneMarker()
{
    static const QRegularExpression marker(
        QStringLiteral("\\s*\\[DONE\\]\\s*"), QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return marker;
}

// Done markers become a space; the ends lose whitespace and line breaks.
QString cleaned(QString text)
{
    return text.replace(doneMarker(), QStringLiteral(" ")).trimmed();
}

bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r' || c == QChar(0x85) || c == QChar(0x2028)
        || c == QChar(0x2029);
}

bool isHorizontalSpace(QChar c)
{
    return c.isSpace() && !isLineBreak(c);
}

QString trimmedHorizontally(const QString& line)
{
    qsizetype start = 0;
    qsizetype end = line.size();
    while (start < end && isHorizontalSpace(line.at(start)))
        ++start;
    while (end > start && isHorizontalSpace(line.at(end - 1)))
        --end;
    return line.mid(start, end - start);
}

// Splits at every single break character, so "\r\n" yields an extra empty line between its halves;
// parseWrapUp skips such lines because they have no dash. The result has at least one entry, since
// empty text gives one empty line.
QStringList lines(const QString& text)
{
    QStringList result;
    QString current;
    for (const QChar c : text) {
        if (isLineBreak(c)) {
            result.append(current);
            current.clear();
        } else {
            current.append(c);
        }
    }
    result.append(current);
    return result;
}

// Whole user-perceived characters while the length in UTF-16 units stays
// within the limit: neither a surrogate pair nor a letter and its combining
// accent is ever split.
QString capped(const QString& note)
{
    if (note.size() <= maximumNoteLength)
        return note;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, note);
    qsizetype end = 0;
    // `end` trails one step behind, holding the last boundary that still fits. With 239 units
    // followed by a surrogate pair, the boundaries are 239 and then 241, so the cut falls at 239.
    for (qsizetype next = characters.toNextBoundary(); next > 0 && next <= maximumNoteLength;
         next = characters.toNextBoundary())
        end = next;
    return note.left(end);
}

} // namespace

// The prompt counts four questions, which agrees with InterviewTiming::maximumReplies, the point
// where the interview ends even without a [DONE]. It also tells the model that the first question
// was already asked, so that question has to come from the opening lines.
QString system(const QString& appName)
{
    return QStringLiteral("you're ") + appName
        + QStringLiteral(
            ", a friendly companion on the user's computer. this is their first run, and you're interviewing them out loud "
            "so you can be useful to them later. your words are spoken aloud and also shown as speech bubbles, one "
            "bubble per sentence.\n"
            "\n"
            "you've already introduced yourself and asked the first question. the four questions, in order:\n"
            "1. what are you working on these days? what's your story?\n"
            "2. what would feel like a win right now, even a tiny one?\n"
            "3. what's one concrete thing you'd love to get done next?\n"
            "4. how do you like help: walked through things step by step, or straight to the answer?\n"
            "\n"
            "each time the user answers:\n"
            "- react to what they said in one short, warm sentence. be specific to their answer.\n"
            "- then ask the next question, in one or two short sentences.\n"
            "- after their answer to question four, react in one sentence and end with [DONE].\n"
            "- if they don't want to answer, ask to skip, or give two joke or empty answers in a row, stop asking: say "
            "one short line that you'll skip ahead, and end with [DONE].\n"
            "\n"
            "write in normal sentence case. no emojis, lists, or markdown. never more than three sentences.");
}

// The "- " prefix, the one-note-per-line layout and the limit of six are what parseWrapUp relies
// on; the six repeats maximumNotes by hand.
QString wrapUp()
{
    return QStringLiteral(
        "here's a short interview you just had with a new user. write two things.\n"
        "\n"
        "first, one or two short, warm sentences to close the interview, spoken aloud in sentence case. if they "
        "skipped or gave little, keep it light, like \"all good, we can skip this part.\"\n"
        "\n"
        "then a line with only [NOTES], followed by up to six short notes about the user, one per line, starting "
        "with \"- \". third person, only facts they actually said, useful to an assistant helping them later. if "
        "they said nothing useful, write nothing after [NOTES].");
}

// The opening lines share one speaker line, joined by spaces; each turn then adds a "User: " line
// and a speaker line. With two turns the result has five entries, and with none just the opening.
QString transcript(const QString& appName, const QStringList& opening, const QList<ConversationTurn>& turns)
{
    const QString speaker = appName + QStringLiteral(": ");
    QStringList result { speaker + opening.join(QLatin1Char(' ')) };
    for (const ConversationTurn& turn : turns) {
        result.append(QStringLiteral("User: ") + turn.userText);
        result.append(speaker + turn.assistantText);
    }
    return result.join(QLatin1Char('\n'));
}

InterviewReply parseReply(const QString& reply)
{
    // The marker is looked for in the untouched reply, because the cleaned copy no longer has it.
    // It counts wherever it stands: "Great! [done]" gives the text "Great!" and isDone true.
    return { cleaned(reply), reply.contains(doneMarker()) };
}

WrapUp parseWrapUp(const QString& reply)
{
    // The first [NOTES] in any letter case divides the reply: the closing before it, the notes
    // after it. The 7 added below is the length of "[NOTES]" and must follow any change to the
    // word.
    const qsizetype marker = reply.indexOf(QStringLiteral("[NOTES]"), 0, Qt::CaseInsensitive);
    if (marker < 0)
        return { cleaned(reply), {} };
    QStringList notes;
    for (const QString& line : lines(reply.mid(marker + 7))) {
        const QString trimmed = trimmedHorizontally(line);
        // Lines without a leading dash are dropped rather than joined to the note before, so a
        // note wrapped onto a second line keeps its first line only.
        if (!trimmed.startsWith(QLatin1Char('-')))
            continue;
        const QString note = trimmedHorizontally(trimmed.mid(1));
        if (note.isEmpty())
            continue;
        notes.append(capped(note));
        // Counted after the skips, so blank lines and bare dashes don't use up the limit.
        if (notes.size() == maximumNotes)
            break;
    }
    return { cleaned(reply.left(marker)), notes };
}

} // namespace velkin::InterviewPrompt
