#pragma once

#include "Core/Act/ActCommand.h"

#include <QRegularExpression>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>
#include <utility>
#include <variant>

namespace velkin {

// One parsed reply: the words to say (may be empty) and the one command.
struct ActStep {
    QString words;
    ActCommand command;

    bool operator==(const ActStep&) const = default;
};

// Why a reply produced no command.
struct ActStepFailure {
    // A tag whose body is unreadable, by its upper-cased name.
    struct BadTag {
        QString name;
        bool operator==(const BadTag&) const = default;
    };
    struct NoTag {
        bool operator==(const NoTag&) const = default;
    };
    struct TwoTags {
        bool operator==(const TwoTags&) const = default;
    };

    std::variant<BadTag, NoTag, TwoTags> value;

    bool operator==(const ActStepFailure&) const = default;

    // The correction shown to the model on the next step.
    QString note() const;
};

// Reads a reply of the acting language: a few words, then exactly one tag
// such as [CLICK:12] or [DONE:all set]. Never fails otherwise.
namespace ActStepParser {

// `elementCount` is the number of elements the model was shown; it decides
// only whether the leading number of a TYPE tag names an element.
std::variant<ActStep, ActStepFailure> parse(QStringView reply, qint64 elementCount);

// The tag openings, compiled once.
const QRegularExpression& tagStartRegex();

// The command of one tag's body, or nothing when the body is unreadable.
std::optional<ActCommand> command(QStringView name, QStringView body, qint64 elementCount);
std::optional<ActCommand> click(QStringView body);
std::optional<ActCommand> scroll(QStringView body);
std::optional<ClickTarget> clickTarget(QStringView text);

// Where the body ends in the text after a tag's opening, or nothing.
std::optional<qsizetype> closingBracket(QStringView rest);

// The ASCII digits before the first colon, and the raw text after it.
std::optional<std::pair<qint64, QStringView>> leadingNumber(QStringView body);

// Without its leading white space and line breaks.
QStringView withoutLeadingSpace(QStringView text);

} // namespace ActStepParser

} // namespace velkin
