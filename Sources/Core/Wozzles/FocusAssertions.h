#pragma once

#include <QByteArrayView>

#include <optional>

namespace velkin::FocusAssertions {

// Reads the system's Focus assertions document: true when some entry of its
// "data" list holds at least one assertion record, false when none does,
// nothing when the document has another shape or is not JSON.
std::optional<bool> isFocused(QByteArrayView json);

} // namespace velkin::FocusAssertions
