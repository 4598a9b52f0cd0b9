#pragma once

#include <QString>

// The words of the morning greeting.
namespace velkin::MorningRules {

// "1 idea from your Velkins is ready.", "3 ideas from your Velkins are ready."
QString line(int count);

} // namespace velkin::MorningRules
