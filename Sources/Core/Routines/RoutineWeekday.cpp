#include "Core/Routines/RoutineWeekday.h"

#include "Core/Support/EnumText.h"

namespace velkin {

namespace {

using Day = RoutineWeekday;

constexpr EnumText<Day, 7> rawText({ {
    { Day::Mon, u"mon" },
    { Day::Tue, u"tue" },
    { Day::Wed, u"wed" },
    { Day::Thu, u"thu" },
    { Day::Fri, u"fri" },
    { Day::Sat, u"sat" },
    { Day::Sun, u"sun" },
} });

constexpr EnumText<Day, 7> shortNames({ {
    { Day::Mon, u"Mon" },
    { Day::Tue, u"Tue" },
    { Day::Wed, u"Wed" },
    { Day::Thu, u"Thu" },
    { Day::Fri, u"Fri" },
    { Day::Sat, u"Sat" },
    { Day::Sun, u"Sun" },
} });

constexpr EnumText<Day, 7> fullNames({ {
    { Day::Mon, u"Monday" },
    { Day::Tue, u"Tuesday" },
    { Day::Wed, u"Wednesday" },
    { Day::Thu, u"Thursday" },
    { Day::Fri, u"Friday" },
    { Day::Sat, u"Saturday" },
    { Day::Sun, u"Sunday" },
} });

} // namespace

QString toString(RoutineWeekday day)
{
    return rawText.toString(day);
}

std::optional<RoutineWeekday> routineWeekdayFromString(QStringView text)
{
    return rawText.fromString(text);
}

int calendarWeekday(RoutineWeekday day)
{
    // Monday is 2 and each day after it one more, wrapping Sunday round to 1.
    return (int(day) + 1) % 7 + 1;
}

QString shortName(RoutineWeekday day)
{
    return shortNames.toString(day);
}

QString fullName(RoutineWeekday day)
{
    return fullNames.toString(day);
}

const RoutineWeekdaySet& RoutineWeekdays::weekdays()
{
    static const RoutineWeekdaySet days { Day::Mon, Day::Tue, Day::Wed, Day::Thu, Day::Fri };
    return days;
}

const RoutineWeekdaySet& RoutineWeekdays::weekend()
{
    static const RoutineWeekdaySet days { Day::Sat, Day::Sun };
    return days;
}

} // namespace velkin
