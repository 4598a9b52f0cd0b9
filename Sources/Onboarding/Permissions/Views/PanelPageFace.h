#pragma once

#include "Core/Permissions/PermissionPage.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// One page of the permission panel as its view draws it.
struct PanelPageFace {
    Q_GADGET
    QML_VALUE_TYPE(panelPageFace)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString subtitle MEMBER subtitle)
    Q_PROPERTY(QString button MEMBER button)
    Q_PROPERTY(int look MEMBER look)
    Q_PROPERTY(bool showsCheck MEMBER showsCheck)
    Q_PROPERTY(bool showsDashes MEMBER showsDashes)
    Q_PROPERTY(bool showsClose MEMBER showsClose)
    Q_PROPERTY(bool showsButton MEMBER showsButton)
    Q_PROPERTY(QString closeName MEMBER closeName)

public:
    QString title;
    QString subtitle;
    QString button;
    // A ButtonLook: glossy, disabled or mint.
    int look = 0;
    bool showsCheck = false;
    bool showsDashes = false;
    bool showsClose = false;
    bool showsButton = true;
    QString closeName;

    bool operator==(const PanelPageFace&) const = default;

    // Leaving the intro, the intro page drops its button and offers the close control.
    static PanelPageFace of(const PermissionPage& page, bool leavingIntro);
};

} // namespace velkin
