/*
 * Renders a Qt Quick item into an image without showing a window, and writes images to disk.
 * grab() builds a Scene, hands it the item and renders one frame; the Scene, its window and the
 * item are gone when it returns, and only the image remains. makeFolder() and writePNG() are
 * separate steps, called in that order when the folder may not exist yet. The failures they check
 * for surface as SnapshotError.
 */
#include "SharedUI/OffscreenSnapshot.h"

#include "SharedUI/SnapshotError.h"

#include <QFileInfo>
#include <QImageWriter>
#include <QQuickItem>
#include <QQuickRenderControl>
#include <QQuickRenderTarget>
#include <QQuickWindow>
#include <QSaveFile>

#include <filesystem>
#include <system_error>

namespace velkin::OffscreenSnapshot {

namespace {

// One offscreen window that renders straight into an image.
class Scene {
public:
    explicit Scene(const SnapshotScene& scene)
        : m_window(&m_control)
        , m_image(scene.size * scene.devicePixelRatio, QImage::Format_ARGB32_Premultiplied)
    {
        // A paint device as render target works only with the software renderer, so any other
        // backend is refused here.
        const QSGRendererInterface* renderer = m_window.rendererInterface();
        if (!renderer || renderer->graphicsApi() != QSGRendererInterface::Software)
            throw SnapshotError(QStringLiteral("Snapshots need Qt Quick's software renderer; set QT_QUICK_BACKEND to "
                                               "\"software\" before the first window is made."));
        // The negated comparison refuses a NaN ratio too.
        if (scene.size.isEmpty() || !(scene.devicePixelRatio > 0))
            throw SnapshotError(QStringLiteral("A snapshot needs a size and a device pixel ratio above 0."));
        m_image.setDevicePixelRatio(scene.devicePixelRatio);
        m_image.fill(Qt::transparent);
        m_window.setColor(scene.background);
        m_window.resize(scene.size);
        m_window.contentItem()->setSize(scene.size);
        QQuickRenderTarget target = QQuickRenderTarget::fromPaintDevice(&m_image);
        target.setDevicePixelRatio(scene.devicePixelRatio);
        m_window.setRenderTarget(target);
    }

    QQuickItem* root() { return m_window.contentItem(); }

    QImage render()
    {
        // Polishing settles layouts and text before sync() carries the items' state into the scene
        // graph, which render() then draws.
        m_control.polishItems();
        m_control.beginFrame();
        m_control.sync();
        m_control.render();
        m_control.endFrame();
        return m_image;
    }

private:
    // Declared before the window, which is built on it and must be destroyed first.
    QQuickRenderControl m_control;
    QQuickWindow m_window;
    QImage m_image;
};

} // namespace

QImage grab(std::unique_ptr<QQuickItem> item, const SnapshotScene& scene)
{
    Scene offscreen(scene);
    // The window's content item owns it from here on.
    QQuickItem* shown = item.release();
    // The QObject parent deletes the item, while the parent item puts it in the tree that is
    // drawn; neither call does the other's work.
    shown->setParent(offscreen.root());
    shown->setParentItem(offscreen.root());
    return offscreen.render();
}

void makeFolder(const QString& folder)
{
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(folder.toStdString()), error);
    if (error)
        throw SnapshotError(QStringLiteral("The folder %1 could not be made: %2")
                                .arg(folder, QString::fromStdString(error.message())));
}

void writePNG(const QImage& image, const QString& path)
{
    // A view that drew no picture, or a picture that is no PNG, is named by
    // the snapshot's name alone.
    const QString renderFailure = QStringLiteral("Could not render ") + QFileInfo(path).completeBaseName();
    if (image.isNull())
        throw SnapshotError(renderFailure);
    // The bytes go to a temporary file until commit(), so a throw before then leaves an existing
    // picture untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw SnapshotError(QStringLiteral("Couldn't write the picture %1: %2").arg(path, file.errorString()));
    QImageWriter writer(&file, "png");
    if (!writer.write(image)) {
        if (writer.error() == QImageWriter::DeviceError)
            throw SnapshotError(QStringLiteral("Couldn't write the picture %1: %2").arg(path, writer.errorString()));
        throw SnapshotError(renderFailure);
    }
    if (!file.commit())
        throw SnapshotError(QStringLiteral("Couldn't write the picture %1: %2").arg(path, file.errorString()));
}

} // namespace velkin::OffscreenSnapshot
