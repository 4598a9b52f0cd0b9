#pragma once

#include "Core/Act/ActCommand.h"

#include <QString>
#include <QStringView>
#include <QtGlobal>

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

} // namespace ActStepParser

} // namespace velkin
