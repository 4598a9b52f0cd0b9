#include "Core/Routines/RoutineCopy.h"

#include "Core/Routines/RoutineRules.h"

namespace velkin {

namespace {

const QString separator = QStringLiteral(" · ");

} // namespace

QString RoutineCopy::created(const QString& title, const QString& schedule)
{
    return QStringLiteral("↻ New routine") + separator + title + separator + schedule;
}

QString RoutineCopy::changed(const QString& title, const QString& schedule)
{
    return QStringLiteral("↻ Changed") + separator + title + separator + schedule;
}

QString RoutineCopy::pausedLine(const QString& title)
{
    return QStringLiteral("↻ Paused") + separator + title;
}

QString RoutineCopy::resumedLine(const QString& title)
{
    return QStringLiteral("↻ Resumed") + separator + title;
}

QString RoutineCopy::deletedLine(const QString& title)
{
    return QStringLiteral("↻ Deleted") + separator + title;
}

QString RoutineCopy::run(const QString& title)
{
    return QStringLiteral("↻ ") + title;
}

QString RoutineCopy::pausedAfterFailures(const QString& title)
{
    return QStringLiteral("↻ ") + title
        + QStringLiteral(" paused after %1 failed runs.").arg(RoutineRules::failuresToPause);
}

QString RoutineCopy::preface(const QString& title)
{
    return QStringLiteral("(This is your routine '") + title
        + QStringLiteral("', running on schedule. Do the task and report what you found; don't ask questions, "
                         "nobody is waiting.)\n\n");
}

QString RoutineCopy::made(const QString& title, const QString& schedule, const QString& first)
{
    return QStringLiteral("Made '") + title + QStringLiteral("': ") + RoutineRules::inSentence(schedule)
        + QStringLiteral(". First run ") + first + u'.';
}

QString RoutineCopy::changedReply(const QString& title, const QString& schedule, const std::optional<QString>& next)
{
    QString reply = QStringLiteral("Changed '") + title + QStringLiteral("': ") + RoutineRules::inSentence(schedule)
        + u'.';
    if (next)
        reply += QStringLiteral(" Next run ") + *next + u'.';
    return reply;
}

QString RoutineCopy::pausedReply(const QString& title)
{
    return QStringLiteral("Paused '") + title + QStringLiteral("'.");
}

QString RoutineCopy::resumedReply(const QString& title, const QString& next)
{
    return QStringLiteral("Resumed '") + title + QStringLiteral("'. Next run ") + next + u'.';
}

QString RoutineCopy::deletedReply(const QString& title)
{
    return QStringLiteral("Deleted '") + title + QStringLiteral("'.");
}

QString RoutineCopy::tooMany()
{
    return QStringLiteral("The user already has %1 routines; ask them to delete one first.")
        .arg(RoutineRules::maximumInAll);
}

QString RoutineCopy::tooManyForWozzle(const QString& name)
{
    return name + QStringLiteral(" already has %1 routines; delete one first.").arg(RoutineRules::maximumPerWozzle);
}

QString RoutineCopy::empty(const QString& name)
{
    return QStringLiteral("No routines yet. Ask ") + name
        + QStringLiteral(" to repeat something, like “do this every morning at 8”.");
}

QString RoutineCopy::deleteQuestion(const QString& title)
{
    return QStringLiteral("Delete ‘") + title + QStringLiteral("’?");
}

QString RoutineCopy::deleteDetail(const QString& name)
{
    return name + QStringLiteral(" stops doing it.");
}

} // namespace velkin
