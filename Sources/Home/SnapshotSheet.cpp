/*
 * Builds a view from the Home module, places it inside a margin, draws it offscreen and saves it
 * as a PNG in the sheet's folder, adding each path to m_written in the order of writing.
 */
#include "Home/SnapshotSheet.h"

#include "SharedUI/Colors.h"
#include "SharedUI/OffscreenSnapshot.h"
#include "SharedUI/Views.h"

#include <QDir>
#include <QQuickItem>

namespace velkin {

namespace {

constexpr double margin = 24;

} // namespace

SnapshotSheet::SnapshotSheet(QQmlEngine& engine, QString folder)
    : m_engine(engine)
    , m_folder(std::move(folder))
{
}

void SnapshotSheet::write(const QString& name, const QString& view, const QVariantMap& properties, const QSizeF& size)
{
    std::unique_ptr<QQuickItem> item = Views::make(m_engine, QStringLiteral("Home"), view, properties);
    item->setPosition({ margin, margin });
    item->setSize(size);
    // The margin counts on both sides: a view of 300 by 200 gets a scene of 348 by 248.
    const SnapshotScene scene { .size = (size + QSizeF(2 * margin, 2 * margin)).toSize(),
        .devicePixelRatio = 2,
        .background = Colors::fromHexOrBlue(u"#4F4F4F") };
    const QString path = QDir(m_folder).filePath(name + QStringLiteral(".png"));
    OffscreenSnapshot::writePNG(OffscreenSnapshot::grab(std::move(item), scene), path);
    m_written.append(path);
}

} // namespace velkin
