import QtQuick
import Velkin.SettingsPages

// Marks its parent as the place of a setting: while the model highlights
// that setting, a ring is drawn `outset` beyond the parent's edges and the
// parent's frame is reported to the model, first once the window has laid
// the page out (the first report asks the page to scroll to it), again when
// the page has glided there and whenever the parent moves or resizes. Put it
// in an item that does not position its children (a row or a card hosts one
// through its `setting`).
Item {
    id: anchor

    property string setting
    property real outset: 0
    // The page it lies on, found once it is in place.
    property Item frame: null
    readonly property SettingsModel settings: frame ? frame.settings : null
    readonly property bool highlighted: settings !== null && setting.length > 0
        && settings.highlightedSetting === setting
    // Set from a highlight until the window has laid the page out.
    property bool reportPending: false

    x: -outset
    y: -outset
    width: parent ? parent.width + 2 * outset : 0
    height: parent ? parent.height + 2 * outset : 0
    z: 20

    // Made only while its setting is highlighted: a hidden item is still
    // painted, and every row's ring held its picture and its glow, some
    // 65 MiB on the Integrations page.
    Loader {
        anchors.fill: parent
        active: anchor.highlighted
        sourceComponent: HighlightRing {
            anchors.fill: parent
            anchors.margins: -reach
            opacity: anchor.settings.ringOpacity(anchor.frame.now, anchor.settings.reducesMotion)
            color: SettingsStyle.selectionRing
        }
    }

    // The model's signals reach this before the binding of `highlighted` is
    // worked out again, so these ask the model itself.
    Connections {
        target: anchor.settings
        function onHighlightChanged() { anchor.reportPending = anchor.isHighlighted() }
        function onScrollRequested() {
            if (anchor.isHighlighted() && !anchor.settings.drawsStatically)
                anchor.frame.scrollTo(anchor)
        }
    }
    // A page shown for the highlight is placed by the window's layout pass,
    // which comes just before this signal.
    Connections {
        target: anchor.reportPending ? anchor.Window.window : null
        function onAfterAnimating() {
            anchor.reportPending = false
            anchor.report()
        }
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
        reportPending = isHighlighted()
    }

    function isHighlighted() {
        return settings !== null && setting.length > 0 && settings.highlightedSetting === setting
    }
    // Not before the layout pass: a frame from before it would send the page
    // gliding to the wrong place.
    function report() {
        if (!reportPending && isHighlighted() && !settings.drawsStatically)
            settings.reportHighlightFrame(anchor.mapToItem(null, outset, outset, parent.width, parent.height), setting)
    }
}
