#pragma once

#include "Core/Computer/ComputerElement.h"

#include <QByteArray>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

namespace velkin {

// One reading of one app window: the result of reading and of every action.
struct ComputerState {
    QString app;
    // Empty for an untitled window.
    QString windowTitle;
    // JPEG data; absent when there is no screenshot.
    std::optional<QByteArray> screenshot;
    // In pixels; zero without a screenshot.
    QSizeF screenshotSize;
    // In number order, at most ElementList::limit of them.
    QList<ComputerElement> elements;
    // The number of the element with the keyboard focus, when listed.
    std::optional<qint64> focusedIndex;
    // One line of advice for the reader.
    std::optional<QString> note;
    // The window had more elements than the limit.
    bool truncated = false;
    // Titles of the app's other windows; untitled ones are left out.
    QStringList otherWindows;

    bool operator==(const ComputerState&) const = default;

    // The first note set on a reading is the one the reader sees: a reading
    // that already has a note comes back unchanged.
    ComputerState noting(const QString& line) const;
};

} // namespace velkin
