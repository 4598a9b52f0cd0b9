#include "Core/AppGuides/AppGuideCatalog.h"

#include "Core/AppGuides/AppGuideFile.h"

#include <QFile>

#include <algorithm>

namespace velkin::AppGuideCatalog {

namespace {

QList<AppGuide> load(const QString& category)
{
    const QString fileName = category + QStringLiteral(".txt");
    QFile file(QStringLiteral(":/appguides/") + fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw AppGuideFileError(
            QStringLiteral("%1: the guide file is missing from the library's resources").arg(fileName));
    return AppGuideFile::parse(file.readAll(), fileName);
}

} // namespace

const QList<AppGuide>& design()
{
    static const QList<AppGuide> guides = load(QStringLiteral("design"));
    return guides;
}

const QList<AppGuide>& office()
{
    static const QList<AppGuide> guides = load(QStringLiteral("office"));
    return guides;
}

const QList<AppGuide>& work()
{
    static const QList<AppGuide> guides = load(QStringLiteral("work"));
    return guides;
}

const QList<AppGuide>& talk()
{
    static const QList<AppGuide> guides = load(QStringLiteral("talk"));
    return guides;
}

const QList<AppGuide>& browsers()
{
    static const QList<AppGuide> guides = load(QStringLiteral("browsers"));
    return guides;
}

const QList<AppGuide>& developer()
{
    static const QList<AppGuide> guides = load(QStringLiteral("developer"));
    return guides;
}

const QList<AppGuide>& mac()
{
    static const QList<AppGuide> guides = load(QStringLiteral("mac"));
    return guides;
}

const QList<AppGuide>& web()
{
    static const QList<AppGuide> guides = load(QStringLiteral("web"));
    return guides;
}

const QList<AppGuide>& all()
{
    static const QList<AppGuide> guides =
        design() + office() + work() + talk() + browsers() + developer() + mac() + web();
    return guides;
}

std::optional<AppGuide> guide(QStringView id)
{
    const QList<AppGuide>& guides = all();
    const auto found = std::find_if(guides.cbegin(), guides.cend(), [&](const AppGuide& g) { return g.id == id; });
    if (found == guides.cend())
        return std::nullopt;
    return *found;
}

} // namespace velkin::AppGuideCatalog
