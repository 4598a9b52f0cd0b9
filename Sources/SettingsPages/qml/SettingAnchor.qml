import QtQuick
import Velkin.SettingsPages

// Marks its parent as the place of a setting: while the model highlights
// that setting, a ring is drawn `outset` beyond the parent's edges, the
// parent's frame is reported to the model and the page scrolls to it. Put
// it in an item that does not position its children (a row or a card hosts
// one through its `setting`). Its place is reported again once the page has
// glided to it.
Item {
    id: anchor

    property string setting
    property real outset: 0
    // The page it lies on, found once it is in place.
    property Item frame: null
    readonly property SettingsModel settings: frame ? frame.settings : null
    readonly property bool highlighted: settings !== null && setting.length > 0
        && settings.highlightedSetting === setting

    x: -outset
    y: -outset
    width: parent ? parent.width + 2 * outset : 0
    height: parent ? parent.height + 2 * outset : 0
    z: 20

    Rectangle {
        anchors.fill: parent
        visible: anchor.highlighted
        opacity: anchor.highlighted ? anchor.settings.ringOpacity(anchor.frame.now, false) : 0
        color: "transparent"
        radius: 12 + anchor.outset
        border.width: 2
        border.color: SettingsStyle.selectionRing
    }

    Connections {
        target: anchor.settings
        function onHighlightChanged() { anchor.reveal() }
        function onScrollRequestsChanged() { anchor.reveal() }
    }
    Connections {
        target: anchor.frame
        function onArrived() { anchor.report() }
    }
    onXChanged: report()
    onYChanged: report()
    onWidthChanged: report()
    onHeightChanged: report()
    Component.onCompleted: {
        for (let item = parent; item; item = item.parent) {
            if (item.isPageFrame === true) {
                frame = item
                break
            }
        }
        reveal()
    }

    function report() {
        if (highlighted && !settings.drawsStatically)
            settings.reportHighlightFrame(anchor.mapToItem(null, outset, outset, parent.width, parent.height), setting)
    }
    function reveal() {
        if (!highlighted)
            return
        frame.scrollTo(anchor)
        report()
    }
}
