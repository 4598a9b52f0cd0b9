/*
 * Checks how image files and clipboard contents become JPEG attachments, and how unsuitable ones
 * are turned away. Pictures are encoded in memory, then written into a temporary folder and loaded
 * by path, or placed in mime data that the loader reaches through a callback. A file that fails
 * throws an error with a reason, while a paste that fails gives an empty optional.
 */
#include "Capture/ImageAttachmentLoader.h"

#include "Core/Attachments/AttachmentError.h"
#include "Core/Attachments/AttachmentPolicy.h"
#include "TestSupport/RunAsync.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QtEndian>

#include <gtest/gtest.h>

using velkin::AttachmentError;
using velkin::ImageAttachment;
using velkin::ImageAttachmentLoader;
namespace AttachmentPolicy = velkin::AttachmentPolicy;

namespace {

class ImageAttachmentLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { velkin::ensureCoreApplication(); }

    QString write(const QString& name, const QByteArray& bytes)
    {
        QFile file(m_folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    // A half-transparent picture: opaque red on the left, clear on the right.
    static QByteArray png(QSize size)
    {
        QImage image(size, QImage::Format_ARGB32);
        // A new QImage holds uninitialised pixels, so the half that is not painted must be cleared
        // explicitly.
        image.fill(Qt::transparent);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width() / 2; ++x)
                image.setPixel(x, y, qRgba(255, 0, 0, 255));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    // Returns the reason of the error that loading throws. A load that succeeds is recorded as a
    // test failure first, since the default value returned after it could equal the expected
    // reason.
    AttachmentError::Reason failure(const QString& path)
    {
        try {
            m_loader.attachment(path);
        } catch (const AttachmentError& error) {
            return error.reason();
        }
        ADD_FAILURE() << "loaded " << path.toStdString();
        return {};
    }

    QTemporaryDir m_folder;
    const QMimeData* m_clipboard = nullptr;
    // The lambda captures the fixture, not the pointer's value, so a clipboard set after
    // construction is seen at the next call. Null stands for an empty clipboard.
    ImageAttachmentLoader m_loader { [this] { return m_clipboard; }, AttachmentPolicy::maximumFileBytes };
};

// A PNG whose header claims another size, with the header's checksum
// rewritten so that only the size is wrong.
QByteArray withClaimedSize(QByteArray png, quint32 width, quint32 height)
{
    // A PNG has 8 signature bytes, then the header chunk: its length at 8, type at 12, width at
    // 16, height at 20 and checksum at 29. The array is a copy, so the caller's bytes stay as they
    // were.
    qToBigEndian(width, png.data() + 16);
    qToBigEndian(height, png.data() + 20);
    quint32 crc = 0xFFFFFFFF;
    // The checksum covers the chunk's type and data, 4 + 13 bytes, hence 12 to 28. The cast to
    // quint8 keeps a byte above 0x7F from being sign-extended into the upper bits.
    for (int i = 12; i < 29; ++i) {
        crc ^= quint8(png[i]);
        // 0 - (crc & 1) is all ones for a set low bit and zero otherwise, so the polynomial is
        // applied without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    qToBigEndian(~crc, png.data() + 29);
    return png;
}

QImage decoded(const ImageAttachment& attachment)
{
    return QImage::fromData(attachment.jpegData, "JPEG");
}

} // namespace

TEST_F(ImageAttachmentLoaderTest, ALargePNGBecomesAJPEGWithinTheLongestSide)
{
    // The longest side goes down to 1568, so 3136 x 2000 is halved to 1568 x 1000.
    const auto attachment = m_loader.attachment(write(QStringLiteral("wide screenshot.png"), png({ 3136, 2000 })));
    EXPECT_EQ(attachment.fileName, QStringLiteral("wide screenshot.png"));
    EXPECT_EQ(attachment.pixelSize, QSize(1568, 1000));
    EXPECT_FALSE(attachment.id.isNull());
    EXPECT_TRUE(attachment.jpegData.startsWith("\xFF\xD8\xFF")) << "JPEG bytes";

    const QImage image = decoded(attachment);
    ASSERT_EQ(image.size(), QSize(1568, 1000));
    // In the scaled picture columns 0 to 783 are red and the rest was clear; the limits leave room
    // for JPEG loss.
    EXPECT_GT(qRed(image.pixel(100, 500)), 200);
    EXPECT_LT(qGreen(image.pixel(100, 500)), 60);
    EXPECT_GT(qGreen(image.pixel(1400, 500)), 240) << "transparency is flattened onto white";

    // 1568 / 5000 is 0.3136, and 400 times that is 125.44, hence 125.
    const auto tall = m_loader.attachment(write(QStringLiteral("tall.png"), png({ 400, 5000 })));
    EXPECT_EQ(tall.pixelSize, QSize(125, 1568));
    const auto small = m_loader.attachment(write(QStringLiteral("small.png"), png({ 40, 30 })));
    EXPECT_EQ(small.pixelSize, QSize(40, 30)) << "never enlarged";
}

TEST_F(ImageAttachmentLoaderTest, FilesThatCannotBeAttachedFailWithTheirReason)
{
    EXPECT_EQ(failure(m_folder.filePath(QStringLiteral("missing.png"))), AttachmentError::Reason::Unreadable);
    EXPECT_EQ(failure(m_folder.path()), AttachmentError::Reason::Unreadable);
    EXPECT_EQ(failure(write(QStringLiteral("notes.png"), "just some text, not a picture")), AttachmentError::Reason::NotAnImage);
    EXPECT_EQ(failure(write(QStringLiteral("empty.png"), {})), AttachmentError::Reason::NotAnImage);

    // A picture that claims 100000 x 100000 pixels: too large to decode.
    const QByteArray huge = withClaimedSize(png({ 8, 8 }), 100000, 100000);
    EXPECT_EQ(failure(write(QStringLiteral("huge.png"), huge)), AttachmentError::Reason::Unreadable);
    // One that claims no pixels at all.
    const QByteArray none = withClaimedSize(png({ 8, 8 }), 0, 8);
    EXPECT_EQ(failure(write(QStringLiteral("none.png"), none)), AttachmentError::Reason::NotAnImage);
}

TEST_F(ImageAttachmentLoaderTest, TheByteLimitAcceptsAFileOfExactlyThatSize)
{
    const QByteArray bytes = png({ 20, 20 });
    const QString path = write(QStringLiteral("a.png"), bytes);
    ImageAttachmentLoader exact({}, bytes.size());
    EXPECT_EQ(exact.attachment(path).pixelSize, QSize(20, 20));
    ImageAttachmentLoader smaller({}, bytes.size() - 1);
    EXPECT_THROW(smaller.attachment(path), AttachmentError);
    // EXPECT_THROW above proves that the call throws; without it this block would pass silently if
    // nothing were thrown.
    try {
        smaller.attachment(path);
    } catch (const AttachmentError& error) {
        EXPECT_EQ(error.reason(), AttachmentError::Reason::TooLarge);
    }
}

TEST_F(ImageAttachmentLoaderTest, PastesAreImagesOnlyWhenThePolicySaysSo)
{
    EXPECT_EQ(m_loader.attachmentFromPasteboard(), std::nullopt) << "an empty clipboard";

    QMimeData data;
    m_clipboard = &data;
    data.setData(QStringLiteral("image/png"), png({ 30, 20 }));
    const auto pasted = m_loader.attachmentFromPasteboard();
    ASSERT_TRUE(pasted);
    EXPECT_EQ(pasted->fileName, QStringLiteral("pasted image"));
    EXPECT_EQ(pasted->pixelSize, QSize(30, 20));

    data.setText(QStringLiteral("copied from a web page"));
    EXPECT_EQ(m_loader.attachmentFromPasteboard(), std::nullopt) << "image data with text is text";

    const QString file = write(QStringLiteral("chart.png"), png({ 10, 10 }));
    // The text file comes first, so the loader must pass over it to reach the chart. Both files
    // exist by the time the paste is read.
    data.setUrls({ QUrl::fromLocalFile(m_folder.filePath(QStringLiteral("notes.txt"))), QUrl::fromLocalFile(file) });
    write(QStringLiteral("notes.txt"), "text");
    const auto fromFile = m_loader.attachmentFromPasteboard();
    ASSERT_TRUE(fromFile) << "an image file counts even with text";
    EXPECT_EQ(fromFile->fileName, QStringLiteral("chart.png"));

    QMimeData broken;
    broken.setData(QStringLiteral("image/png"), "not png bytes");
    m_clipboard = &broken;
    EXPECT_EQ(m_loader.attachmentFromPasteboard(), std::nullopt);
}

TEST_F(ImageAttachmentLoaderTest, PastedImageDataObeysTheFileByteLimitBeforeDecoding)
{
    QMimeData data;
    const QByteArray bytes = png({ 20, 20 });
    data.setData(QStringLiteral("image/png"), bytes);
    ImageAttachmentLoader exact([&] { return &data; }, bytes.size());
    EXPECT_TRUE(exact.attachmentFromPasteboard());
    // One byte too few gives an empty result here, where attachment() throws TooLarge.
    ImageAttachmentLoader smaller([&] { return &data; }, bytes.size() - 1);
    EXPECT_EQ(smaller.attachmentFromPasteboard(), std::nullopt);
}
