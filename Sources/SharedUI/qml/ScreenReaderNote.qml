import QtQuick

// Says a short note to a screen reader without moving the keyboard: a
// notification that comes to show with each note, which a screen reader
// announces as it shows (Qt 6.4 has no announcement of its own). It draws
// nothing.
Item {
    id: note

    property string words

    function say(words) {
        if (words.length === 0)
            return
        note.visible = false
        note.words = words
        note.visible = true
    }

    width: 1
    height: 1
    visible: false
    Accessible.role: Accessible.Notification
    Accessible.name: note.words
}
