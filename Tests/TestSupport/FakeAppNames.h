/*
 * Translates between app slugs and display names for tests, from an app directory backed by a
 * short fixed list. Both directions fall through from one source to the next and end in a plain
 * string, so callers get an answer even for an unknown app.
 */
#pragma once

#include "Core/Integrations/AppDirectory.h"
#include "Core/Integrations/AppNames.h"
#include "Core/Integrations/AppSlug.h"
#include "Core/Support/Text.h"

#include <QList>

namespace velkin::testing {

// A small catalogue of known server apps in front of an app directory,
// answering the way the real catalogue does: the directory first.
class FakeAppNames : public AppNames {
public:
    using Known = QList<ServerApp>;

    // Only a reference to `directory` is kept, so it must outlive this object.
    explicit FakeAppNames(const AppDirectory& directory, Known known = defaultKnown())
        : m_directory(directory), m_known(std::move(known))
    {
    }

    static Known defaultKnown()
    {
        return {
            { QStringLiteral("notion"), QStringLiteral("Notion") },
            { QStringLiteral("github"), QStringLiteral("GitHub") },
            { QStringLiteral("slack"), QStringLiteral("Slack") },
            { QStringLiteral("gmail"), QStringLiteral("Gmail") },
            { QStringLiteral("googlecalendar"), QStringLiteral("Google Calendar") },
            { QStringLiteral("google_analytics"), QStringLiteral("Google Analytics") },
            { QStringLiteral("google"), QStringLiteral("Google") },
        };
    }

    QString name(const QString& slug) const override
    {
        if (auto name = m_directory.name(slug))
            return *name;
        for (const auto& [knownSlug, knownName] : m_known) {
            if (knownSlug == slug)
                return knownName;
        }
        // An unknown slug serves as its own name.
        return slug;
    }

    QString slug(QStringView app) const override
    {
        if (auto slug = m_directory.exactSlug(app))
            return *slug;
        // Whole plain forms are compared, not prefixes: " Notion " is trimmed and matches the
        // "Notion" entry, giving "notion". The first matching entry wins, so list order matters if
        // two share a plain form.
        const QString plain = AppSlug::plain(Text::trimmedWhitespaceAndNewlines(app));
        for (const auto& [knownSlug, knownName] : m_known) {
            if (AppSlug::plain(knownName) == plain || AppSlug::plain(knownSlug) == plain)
                return knownSlug;
        }
        // Asked only after the known apps, so a listed app wins over whatever this second
        // directory lookup would find.
        if (auto slug = m_directory.slug(app))
            return *slug;
        return plain;
    }

    QList<ServerApp> serverApps() const override { return m_known; }

private:
    const AppDirectory& m_directory;
    Known m_known;
};

} // namespace velkin::testing
