#include "Core/AppGuides/AppGuideSkills.h"

#include <algorithm>

namespace velkin::AppGuideSkills {

QString skillName(const AppGuide& guide)
{
    return folderPrefix.toString() + guide.id;
}

QString description(const AppGuide& guide)
{
    QString text = QStringLiteral("How to use ") + guide.name;
    if (!guide.sites.isEmpty()) {
        QStringList sites;
        for (qsizetype i = 0; i < std::min<qsizetype>(guide.sites.size(), 2); ++i)
            sites.append(guide.sites[i].text());
        text += QStringLiteral(" (") + sites.join(QStringLiteral(", ")) + u')';
    }
    return text
        + QStringLiteral(" \u2014 where things are, shortcuts, and how to drive it with the computer tools. Use "
                         "whenever a task involves ")
        + guide.name + u'.';
}

QString markdown(const AppGuide& guide)
{
    QString quoted = description(guide);
    quoted.replace(u'"', QStringLiteral("\\\""));
    const QStringList lines{
        QStringLiteral("---"),
        QStringLiteral("name: ") + skillName(guide),
        QStringLiteral("description: \"") + quoted + u'"',
        QStringLiteral("---"),
        QStringLiteral("# ") + guide.name,
        QString(),
        guide.summary,
        QString(),
        guide.body,
    };
    return lines.join(u'\n') + u'\n';
}

QList<AppGuide> exported(const QList<AppGuide>& guides)
{
    QList<AppGuide> result;
    std::copy_if(guides.cbegin(), guides.cend(), std::back_inserter(result),
        [](const AppGuide& guide) { return !guide.buddyOnly; });
    return result;
}

bool isStale(const QString& entryName, const QSet<QString>& skillNames)
{
    return entryName.startsWith(folderPrefix) && !skillNames.contains(entryName);
}

} // namespace velkin::AppGuideSkills
