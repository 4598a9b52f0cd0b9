import QtQuick
import Velkin.Home
import Velkin.SharedUI

// The blue dot in the neck while the companion listens, with its glow.
Item {
    width: HomeStyle.chat.listeningDotSize
    height: HomeStyle.chat.listeningDotSize

    GlowRect {
        x: -glowRadius
        y: -glowRadius
        width: parent.width + 2 * glowRadius
        height: parent.height + 2 * glowRadius
        color: HomeStyle.unreadInk
        radius: parent.width / 2
        glowRadius: HomeStyle.chat.listeningDotSize / 2
        glowOpacity: 0.8
    }
}
