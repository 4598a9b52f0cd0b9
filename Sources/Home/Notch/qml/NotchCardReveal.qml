import QtQuick
import Velkin.Home

// A card hanging from the notch by its neck (a notice, the morning
// greeting): the black neck and body, and the card on the body, both shown
// only within the part the presenter reveals while the card grows out of the
// notch or folds back into it.
Item {
    id: reveal

    required property NotchCardPresenter presenter
    required property notchViewGeometry geometry
    default property alias card: content.data

    width: presenter.fullSize.width
    height: presenter.fullSize.height

    HomeShape {
        anchors.fill: parent
        neckWidth: reveal.geometry.neckSize.width
        neckHeight: reveal.geometry.neckSize.height
        color: HomeStyle.notchInk
        maskSize: reveal.presenter.revealedSize
        maskRadius: reveal.presenter.maskRadius
    }

    Item {
        id: window
        anchors.horizontalCenter: parent.horizontalCenter
        width: reveal.presenter.revealedSize.width
        height: reveal.presenter.revealedSize.height
        clip: true

        Item {
            id: content
            x: (window.width - reveal.width) / 2
            y: reveal.geometry.neckSize.height
            width: reveal.width
            height: reveal.height - y
            opacity: reveal.presenter.contentOpacity
        }
    }
}
