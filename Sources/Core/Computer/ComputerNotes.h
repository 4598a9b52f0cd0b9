#pragma once

#include <QString>

// The driver's fixed lines: notes on a reading, sentences of its failures,
// or both.
namespace velkin::ComputerNotes {

QString minimised();
QString noScreenRecording();
QString noCapture();
// After every click made by a posted mouse event.
QString pointClick();
// Note on an empty reading, and a failure sentence.
QString taskWindowClosed();
QString taskWindowNotInFront();
QString noFocusInTaskWindow();
QString addressBarNotFocused();
QString taskWindowOpened(const QString& browser);
QString noWindows(const QString& app);
// The reading after an action that closed the app: the action was done.
QString appQuit(const QString& app);

} // namespace velkin::ComputerNotes
