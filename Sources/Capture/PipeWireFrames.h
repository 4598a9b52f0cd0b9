#pragma once

#include "Core/Support/CancelToken.h"

#include <QDBusUnixFileDescriptor>
#include <QImage>
#include <QList>

#include <memory>
#include <optional>

namespace velkin {

// The frames of a desktop portal's screen-cast streams, read through the
// PipeWire remote the portal opened: one stream per node, each frame copied
// out of PipeWire's shared memory on PipeWire's own thread as it comes (a
// compositor sends one whenever it draws the screen), and kept as that
// stream's latest. Lives for one capture; the streams stop when it goes.
class PipeWireFrames {
public:
    // Throws ScreenUnseen where PipeWire cannot be reached through `remote`.
    PipeWireFrames(const QDBusUnixFileDescriptor& remote, const QList<quint32>& nodes);
    ~PipeWireFrames();
    PipeWireFrames(const PipeWireFrames&) = delete;
    PipeWireFrames& operator=(const PipeWireFrames&) = delete;

    // A token cancelled when any stream next gives a frame or fails after
    // this call.
    CancelToken next();
    // The latest frame of the `index`th stream (RGB32), null before its
    // first.
    QImage latest(qsizetype index) const;
    // Why the streams stopped, once one did.
    std::optional<QString> failure() const;

private:
    struct Reader;
    std::unique_ptr<Reader> m_reader;
};

} // namespace velkin
