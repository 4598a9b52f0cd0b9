#pragma once

#include <QString>
#include <QtGlobal>

// Whether a camera is running, read from the process table: on Linux a
// camera (a V4L2 "/dev/video*" device) is in use while some process holds it
// open.
namespace velkin::CameraUse {

// Whether a process other than `ownPID` has a "/dev/video*" device open,
// among the processes of `processFolder` (normally "/proc") whose open files
// this user may read.
bool anotherProcessHoldsACamera(const QString& processFolder, qint64 ownPID);

} // namespace velkin::CameraUse
