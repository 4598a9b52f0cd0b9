#pragma once

#include <QString>
#include <QStringList>

class QQmlEngine;

// The home window's pictures for the snapshot mode: the window, the composer,
// the agents' chats and the day's suggestions drawn from fixed sample chats,
// agents, suggestions and a sample user at a fixed moment, each from fresh sample state held in memory, so
// nothing of the user's is read or written. Returns the files in the order
// written; throws at the first failure.
namespace velkin::HomeSnapshots {

QStringList render(QQmlEngine& engine, const QString& folder);

} // namespace velkin::HomeSnapshots
