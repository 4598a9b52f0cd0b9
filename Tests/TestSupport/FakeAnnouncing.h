#pragma once

#include "Core/Contracts/Announcing.h"

#include <QStringList>

namespace velkin {

// The voice is always free: each line is spoken at once unless `shouldPlay`
// says no.
class FakeAnnouncing final : public Announcing {
public:
    // Every line asked for, spoken or not.
    QStringList asked;
    QStringList spoken;

    QCoro::Task<bool> announce(QString line, std::function<bool()> shouldPlay, std::function<void()> onStart) override;
};

} // namespace velkin
