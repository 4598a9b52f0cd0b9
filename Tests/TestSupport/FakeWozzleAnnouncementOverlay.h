/*
 * Lets a test check announcements without any drawing: bubble texts are kept in the order they
 * come in, and the colour and target of each flight beside them.
 */
#pragma once

#include "Core/Contracts/WozzleAnnouncementOverlay.h"

#include <QList>
#include <QStringList>

namespace velkin {

// Flights end at once.
class FakeWozzleAnnouncementOverlay final : public WozzleAnnouncementOverlay {
public:
    struct Spawn {
        QString colorHex;
        QPointF to;
        bool operator==(const Spawn&) const = default;
    };

    QStringList bubbles;
    QList<Spawn> spawns;

    void streamBubble(const QString& text) override { bubbles.append(text); }

    QCoro::Task<void> flySpawn(QString colorHex, QPointF to) override;
};

} // namespace velkin
