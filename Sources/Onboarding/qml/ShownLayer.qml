import QtQuick

// What a card shows only at times (a step, a header's control): its view is
// made as it is shown and let go once it is hidden. Made anew rather than
// shown by `visible`: Qt 6.4 tells a screen reader of an item shown that way
// only that it shows, and a screen reader that read the card before finds
// almost nothing inside it, while the objects of a new view come to it one
// by one. Made or let go once the change that shows or hides it is over: a
// change may come in two parts between which it is hidden for a moment, and
// making it again would hand a screen reader its objects twice. Its view
// fills it; unless given a size it takes the view's.
Item {
    id: layer

    required property Component content
    // The view while it is made, else null.
    readonly property alias view: made.item

    function settle() {
        made.active = layer.visible
    }

    implicitWidth: made.implicitWidth
    implicitHeight: made.implicitHeight

    Loader {
        id: made
        width: layer.width
        height: layer.height
        active: false
        sourceComponent: layer.content
    }

    onVisibleChanged: Qt.callLater(layer.settle)
    Component.onCompleted: layer.settle()
}
