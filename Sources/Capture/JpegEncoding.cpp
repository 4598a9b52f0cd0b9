#include "Capture/JpegEncoding.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <cmath>

namespace velkin::JpegEncoding {

QByteArray encode(const QImage& image, double quality)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(int(std::lround(quality * 100)));
    if (image.isNull() || !writer.write(image))
        return {};
    return jpeg;
}

} // namespace velkin::JpegEncoding
