#pragma once

#include "Home/Notch/NotchNoticePresenter.h"

namespace velkin {

// The notice that home shows while it is open: the same card as under the
// notch, read from the state's home notice.
class HomeNoticePresenter : public NotchNoticePresenter {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit HomeNoticePresenter(QObject* parent = nullptr);

protected:
    const std::optional<NotchNotice>& shownNotice(const NotchState& state) const override;
    NotchPhase phase(const NotchState& state) const override;
    QList<NotchStateLink::Signal> followed() const override;
};

} // namespace velkin
