#include "Core/Integrations/ObsidianVaultPath.h"

#include "Core/Integrations/ObsidianTools.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>

namespace velkin {

namespace {

std::optional<QString> realPath(const QString& path)
{
    char resolved[PATH_MAX];
    if (!::realpath(QFile::encodeName(path).constData(), resolved))
        return std::nullopt;
    return QFile::decodeName(resolved);
}

bool isHidden(QStringView component)
{
    return component.startsWith(u'.');
}

ObsidianVaultPath::Refused refused(QStringView text)
{
    return { text.toString() };
}

} // namespace

ObsidianVaultPath::ObsidianVaultPath(QString root) : m_root(std::move(root)) { }

bool ObsidianVaultPath::isInside(const QString& real) const
{
    return real == m_root || real.startsWith(m_root == u"/" ? m_root : m_root + u'/');
}

QString ObsidianVaultPath::relative(const QString& real) const
{
    if (real == m_root)
        return {};
    return real.mid(m_root == u"/" ? 1 : m_root.size() + 1);
}

ObsidianVaultPath::Resolution ObsidianVaultPath::resolve(QStringView relativePath) const
{
    if (relativePath.contains(QChar(u'\0')))
        return refused(ObsidianTools::outside);

    QStringList components;
    for (const auto& component : relativePath.split(u'/', Qt::SkipEmptyParts)) {
        if (component == u".")
            continue;
        if (component == u"..") {
            if (components.isEmpty())
                return refused(ObsidianTools::outside);
            components.removeLast();
            continue;
        }
        components.append(component.toString());
    }
    for (const auto& component : components) {
        if (isHidden(component))
            return refused(ObsidianTools::hidden);
    }

    QString current = m_root;
    for (qsizetype i = 0; i < components.size(); ++i) {
        const QString candidate = (current == u"/" ? current : current + u'/') + components[i];
        struct stat info {};
        if (::lstat(QFile::encodeName(candidate).constData(), &info) != 0)
            return Missing { current, components.mid(i) };
        if (S_ISLNK(info.st_mode)) {
            const auto real = realPath(candidate);
            if (!real)
                return Missing { current, components.mid(i), false, true };
            if (!isInside(*real))
                return refused(ObsidianTools::outside);
            // A link inside the vault may still lead into a hidden folder.
            for (const auto& part : relative(*real).split(u'/', Qt::SkipEmptyParts)) {
                if (isHidden(part))
                    return refused(ObsidianTools::hidden);
            }
            current = *real;
            if (::stat(QFile::encodeName(current).constData(), &info) != 0)
                return Missing { current, components.mid(i + 1), true };
        } else {
            current = candidate;
        }
        const bool last = i + 1 == components.size();
        if (!last && !S_ISDIR(info.st_mode))
            return Missing { current, components.mid(i + 1), true };
    }
    return Found { current };
}

} // namespace velkin
