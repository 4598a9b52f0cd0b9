#pragma once

#include <QString>

// Whether an interview answer, spoken or typed, asks to skip: the answer
// reduced to its words, fillers dropped, must be one of the known phrases
// exactly; extra words anywhere make it an answer.
namespace velkin::InterviewSkip {

bool matches(const QString& answer);

} // namespace velkin::InterviewSkip
