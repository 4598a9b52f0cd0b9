#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace velkin::PlatformWords {

// The words of `text` that name another platform to a Linux user or to the
// model: the machine, its system, its file manager or its settings program.
inline QStringList named(const QString& text)
{
    static const QRegularExpression words(QStringLiteral("\\b(?:mac|macos|finder|system settings)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    for (auto match = words.globalMatch(text); match.hasNext();)
        found.append(match.next().captured());
    return found;
}

} // namespace velkin::PlatformWords
