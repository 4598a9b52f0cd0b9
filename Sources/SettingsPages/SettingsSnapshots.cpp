#include "SettingsPages/SettingsSnapshots.h"

#include "Core/Integrations/AppDirectory.h"
#include "Core/Integrations/ConnectorCatalog.h"
#include "Core/Settings/AppSettings.h"
#include "Core/Settings/PreferencesStore.h"
#include "Core/Settings/SettingsPage.h"
#include "Core/Support/FixedClock.h"
#include "Core/Support/SystemSleeper.h"
#include "SettingsPages/SettingsModel.h"
#include "SharedUI/Colors.h"
#include "SharedUI/FrameClock.h"
#include "SharedUI/OffscreenSnapshot.h"
#include "SharedUI/SnapshotError.h"
#include "SharedUI/Views.h"

#include <QDir>
#include <QPainter>
#include <QPainterPath>
#include <QQuickItem>
#include <QTemporaryDir>

#include <functional>

namespace velkin::SettingsSnapshots {

namespace {

constexpr double margin = 24;
constexpr double scale = 2;
constexpr QSizeF standardSize { 1254, 711 };
constexpr QSizeF wideSize { 1600, 900 };
constexpr double standardRadius = 22;

QDateTime drawnAt()
{
    return QDateTime(QDate(2026, 9, 24), QTime(9, 30), Qt::UTC);
}

// The picture files and how they are drawn.
class Writer {
public:
    Writer(QQmlEngine& engine, const QString& folder)
        : m_engine(engine)
        , m_folder(folder)
        , m_clock(drawnAt())
        , m_frames(m_clock)
    {
    }

    // The settings view of the model at `size`, on the grey ground with its
    // margin; the standard picture is cut to rounded corners.
    void write(SettingsModel& model, const QString& name, const QSizeF& size = standardSize)
    {
        std::unique_ptr<QQuickItem> view = Views::make(m_engine, QStringLiteral("SettingsPages"),
            QStringLiteral("SettingsView"),
            {
                { QStringLiteral("settings"), QVariant::fromValue(&model) },
                { QStringLiteral("clock"), QVariant::fromValue(&m_frames) },
            });
        view->setSize(size);
        const QImage drawn = OffscreenSnapshot::grab(std::move(view),
            SnapshotScene { .size = size.toSize(), .devicePixelRatio = scale, .background = Qt::transparent });

        QImage picture((size + QSizeF(2 * margin, 2 * margin)).toSize() * scale, QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(scale);
        picture.fill(Colors::fromHexOrBlue(u"#4F4F4F"));
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        if (size == standardSize) {
            QPainterPath corners;
            corners.addRoundedRect(QRectF(QPointF(margin, margin), size), standardRadius, standardRadius);
            painter.setClipPath(corners);
        }
        painter.drawImage(QPointF(margin, margin), drawn);
        painter.end();

        const QString path = QDir(m_folder).filePath(name + QStringLiteral(".png"));
        OffscreenSnapshot::writePNG(picture, path);
        m_written.append(path);
    }

    QStringList written() const { return m_written; }

private:
    QQmlEngine& m_engine;
    QString m_folder;
    FixedClock m_clock;
    FrameClock m_frames;
    QStringList m_written;
};

} // namespace

struct Sample::Parts {
    QTemporaryDir folder;
    PreferencesStore store { folder.filePath(QStringLiteral("preferences.json")) };
    AppSettings settings { store };
    FixedClock clock { drawnAt() };
    SystemSleeper sleeper;
    CatalogueAppNames names { AppDirectory::shared() };
    SettingsModel model { SettingsModel::Dependencies {
                              .settings = settings,
                              .clock = clock,
                              .sleeper = sleeper,
                              .appNames = names,
                              .userName = QStringLiteral("Robin Fernsby"),
                              .version = QStringLiteral("0.1.0"),
                              .build = 1,
                              .homeFolder = QStringLiteral("/home/robin"),
                          },
        SettingsEffects() };
};

Sample::Sample()
    : m_parts(std::make_unique<Parts>())
{
    if (!m_parts->folder.isValid())
        throw SnapshotError(QStringLiteral("No temporary folder for the sample settings: %1")
                                .arg(m_parts->folder.errorString()));
    m_parts->model.setDrawsStatically(true);
    m_parts->model.setAccount(Account { QStringLiteral("robin@example.com"), QStringLiteral("Robin Fernsby") });
}

Sample::~Sample() = default;

SettingsModel& Sample::model()
{
    return m_parts->model;
}

std::unique_ptr<Sample> sampleModel()
{
    return std::make_unique<Sample>();
}

QStringList render(QQmlEngine& engine, const QString& folder)
{
    OffscreenSnapshot::makeFolder(folder);
    Writer writer(engine, folder);

    int number = 0;
    for (const SettingsPage page : SettingsPages::allCases()) {
        const auto sample = sampleModel();
        sample->model().setPage(page);
        writer.write(sample->model(),
            QStringLiteral("s%1-%2").arg(++number).arg(SettingsPages::toRawValue(page)));
    }
    return writer.written();
}

} // namespace velkin::SettingsSnapshots
