#pragma once

#include <QByteArray>

class QImage;

namespace velkin::JpegEncoding {

// The image as JPEG bytes at `quality` (0 to 1); empty when it cannot be
// encoded. Safe on any thread.
QByteArray encode(const QImage& image, double quality);

} // namespace velkin::JpegEncoding
