#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <set>

namespace velkin {

// A day of the week, declared Monday first: the comparison operators, sets
// and every list the system shows use this order.
enum class RoutineWeekday { Mon, Tue, Wed, Thu, Fri, Sat, Sun };

// Ordered Monday first, so iterating gives the order to show and store.
using RoutineWeekdaySet = std::set<RoutineWeekday>;

// The raw value: "mon" ... "sun".
QString toString(RoutineWeekday day);
// Exact raw values only.
std::optional<RoutineWeekday> routineWeekdayFromString(QStringView text);

// The civil calendar's weekday number: Sunday 1 through Saturday 7.
int calendarWeekday(RoutineWeekday day);
// "Mon" ... "Sun".
QString shortName(RoutineWeekday day);
// "Monday" ... "Sunday".
QString fullName(RoutineWeekday day);

namespace RoutineWeekdays {

inline constexpr std::array<RoutineWeekday, 7> allCases {
    RoutineWeekday::Mon, RoutineWeekday::Tue, RoutineWeekday::Wed, RoutineWeekday::Thu,
    RoutineWeekday::Fri, RoutineWeekday::Sat, RoutineWeekday::Sun,
};

// Monday to Friday.
const RoutineWeekdaySet& weekdays();
// Saturday and Sunday.
const RoutineWeekdaySet& weekend();

} // namespace RoutineWeekdays

} // namespace velkin
