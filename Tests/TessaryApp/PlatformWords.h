#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace velkin::PlatformWords {

// The words of `text` that name another platform to a Linux user or to the
// model: the machine, its system, its file manager, its settings program and
// the pages of it that this desktop does not have, or the signs its keyboards
// print on their modifier keys (control, option, shift, command, eject).
inline QStringList named(const QString& text)
{
    static const QRegularExpression words(
        QStringLiteral("\\b(?:mac|macos|finder|system settings|system preferences|privacy & security"
                       "|security & privacy|screen & system audio recording|system audio recording"
                       "|input monitoring|full disk access|login items|desktop & dock|control cent(?:er|re))\\b"
                       // A sign counts beside plain text, not amid the noise of
                       // data read as text.
                       "|(?<![^\\x{20}-\\x{7E}])[\\x{2303}\\x{2325}\\x{21E7}\\x{2318}\\x{23CF}](?![^\\x{20}-\\x{7E}])"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    for (auto match = words.globalMatch(text); match.hasNext();)
        found.append(match.next().captured());
    return found;
}

} // namespace velkin::PlatformWords
