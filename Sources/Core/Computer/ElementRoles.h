#pragma once

#include "Core/Computer/ComputerElement.h"
#include "Core/Computer/ScreenshotGeometry.h"

#include <QRectF>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// Which accessibility elements become numbered elements, under which plain
// role name, label and value, and at which pixel rectangle.
namespace velkin::ElementRoles {

// The most characters of a label or a value; longer ones end in "…".
inline constexpr qsizetype labelLimit = 80;

// Roles whose value is shown.
const QStringList& showsValue();
// Roles listed only with a non-empty label.
const QStringList& needsText();

// The plain name of an accessibility role and subrole, or nothing when the
// role is not listed.
std::optional<QString> name(QStringView role, const std::optional<QString>& subrole);

// White space runs as single spaces, none at the ends; nothing when empty.
std::optional<QString> clean(const std::optional<QString>& text);

// The numbered element of one accessibility node, or nothing when the node
// is not listed.
std::optional<ComputerElement> element(qint64 index, QStringView role, const std::optional<QString>& subrole,
    const std::optional<QString>& title, const std::optional<QString>& description,
    const std::optional<QString>& placeholder, const std::optional<QString>& value, const QRectF& screenFrame,
    const ScreenshotGeometry& geometry, bool isEnabled);

} // namespace velkin::ElementRoles
