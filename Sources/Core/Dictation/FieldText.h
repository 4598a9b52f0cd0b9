#pragma once

#include <QString>

#include <optional>

namespace velkin {

// What a focused text field shows at one moment.
struct FieldText {
    // The field's whole current value.
    QString text;
    // Where the selection starts, in UTF-16 code units from the start of
    // `text`; absent when the field reports no selection.
    std::optional<qsizetype> caret;

    bool operator==(const FieldText&) const = default;
};

} // namespace velkin
