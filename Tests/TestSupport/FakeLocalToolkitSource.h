/*
 * Offers a preset list of local toolkits and logs each call, whole, for comparison with an
 * expected list.
 */
#pragma once

#include "Core/Contracts/LocalToolkitSource.h"

namespace velkin {

// Lists `entries` and answers every call with `outcome`.
class FakeLocalToolkitSource final : public LocalToolkitSource {
public:
    struct Call {
        QString slug;
        LocalTool tool;
        JSONValue::Object arguments;
        bool operator==(const Call&) const = default;
    };

    QList<LocalToolkitEntry> entries;
    // Until a test replaces it, each call gets a Result holding true and an empty string.
    LocalCallOutcome outcome { LocalCallOutcome::Result { true, QString() } };
    QList<Call> calls;

    QList<LocalToolkitEntry> toolkits() const override { return entries; }

    QCoro::Task<LocalCallOutcome> call(QString slug, LocalTool tool, JSONValue::Object arguments) override;
};

} // namespace velkin
