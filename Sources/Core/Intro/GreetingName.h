#pragma once

#include <QString>

#include <optional>

// The greeting of the intro's hi step, from the user's full name.
namespace velkin::GreetingName {

// The first word of the name, as written; nothing for a blank name.
std::optional<QString> firstName(const QString& fullName);
// "Hi, Robin." or, without a first name, "Hi there.".
QString title(const QString& fullName);

} // namespace velkin::GreetingName
