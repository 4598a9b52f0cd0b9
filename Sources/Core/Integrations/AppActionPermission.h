#pragma once

#include "Core/Integrations/AppActionDetail.h"
#include "Core/JSON/JSONValue.h"

#include <QList>
#include <QString>

#include <optional>

namespace velkin {

// An agent run's question about a connected-app write, and the user's answer.
struct AppActionPermission {
    enum class State { Asking, Allowed, Denied };

    State state = State::Asking;
    QString app;
    QString name;
    QList<AppActionDetail> details;
    // The number of progress lines the run had when the user answered.
    std::optional<qint64> lineIndex;

    bool operator==(const AppActionPermission&) const = default;

    // The line shown among the run's progress once the user answered
    // ("Allowed: send email in Gmail"); absent while asking.
    std::optional<QString> answerLine() const;

    static QString toString(State state);
    static std::optional<State> stateFromString(QStringView text);

    JSONValue toJson() const;
    static AppActionPermission fromJson(const JSONValue& json);
};

} // namespace velkin
