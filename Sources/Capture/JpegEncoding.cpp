#include "Capture/JpegEncoding.h"

#include <QImage>

#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace velkin::JpegEncoding {

namespace {

// libjpeg ends the process on an error unless told otherwise: here it jumps
// back to where the encoding began.
struct Failure {
    jpeg_error_mgr manager;
    std::jmp_buf back;
};

[[noreturn]] void jumpBack(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<Failure*>(info->err)->back, 1);
}

// 32-bit pixels as libjpeg-turbo reads them straight from memory, the fourth
// byte unread: QImage keeps one as 0xAARRGGBB in this machine's order.
constexpr J_COLOR_SPACE pixelOrder = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;

// Nothing here has a destructor, since a failure jumps over the frames
// between. The bytes land in `*jpeg` (libjpeg's malloc), which the caller
// frees, whether or not the encoding succeeded.
bool compress(const QImage& image, int quality, unsigned char** jpeg, unsigned long* length)
{
    jpeg_compress_struct info;
    Failure failure;
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = jumpBack;
    if (setjmp(failure.back)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, jpeg, length);
    info.image_width = JDIMENSION(image.width());
    info.image_height = JDIMENSION(image.height());
    info.input_components = 4;
    info.in_color_space = pixelOrder;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // libjpeg reads the rows without writing them.
        JSAMPROW row = const_cast<JSAMPROW>(image.constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

} // namespace

QByteArray encode(const QImage& image, double quality)
{
    if (image.isNull())
        return {};
    // The colour of a pixel with alpha is taken as it is, as Qt's own JPEG
    // writer takes it.
    const bool direct = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
        || image.format() == QImage::Format_ARGB32_Premultiplied;
    const QImage pixels = direct ? image : image.convertToFormat(QImage::Format_RGB32);
    unsigned char* jpeg = nullptr;
    unsigned long length = 0;
    const bool encoded = !pixels.isNull() && compress(pixels, int(std::lround(quality * 100)), &jpeg, &length);
    QByteArray bytes = encoded ? QByteArray(reinterpret_cast<const char*>(jpeg), qsizetype(length)) : QByteArray();
    std::free(jpeg);
    return bytes;
}

} // namespace velkin::JpegEncoding
