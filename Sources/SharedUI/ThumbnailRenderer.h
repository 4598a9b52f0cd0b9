#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// The pictures of files that the thumbnail cache keeps: images decoded
// straight to the size asked for, and the first page of a PDF. Any other
// file, a file larger than an attachment may be, one that is not a regular
// file or one that does not decode has no picture (a null image), and its
// viewers show the kind's icon. Safe to call off the main thread.
namespace velkin::ThumbnailRenderer {

// The file at `path` filling at least `pixels` with its own shape, never
// larger than the file's own picture.
QImage render(const QString& path, const QSize& pixels);

} // namespace velkin::ThumbnailRenderer
