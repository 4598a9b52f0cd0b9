#pragma once

#include "Core/Walkthrough/WalkthroughStep.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace velkin {

// What the model answered to one progress check of a walkthrough.
struct WalkthroughVerdict {
    // The current step is done; a reply without a verify tag is not.
    bool done = false;
    // The step needs work that isn't a click; this outweighs `done`.
    bool manual = false;
    // Fresh coordinates, in reply order, numbered as the plan is.
    QList<WalkthroughStep> freshSteps;
    // The sentence to say, when the reply had one.
    std::optional<QString> sentence;

    bool operator==(const WalkthroughVerdict&) const = default;

    static WalkthroughVerdict read(const QString& reply);

    // Copies each fresh step's target and screen into the first step of the
    // same number, and its label when it has one; a step the plan does not
    // have is ignored. Numbers and instructions never change.
    void applyTo(QList<WalkthroughStep>& steps) const;
};

} // namespace velkin
