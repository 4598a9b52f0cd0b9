#pragma once

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMetaObject>
#include <QRegularExpression>
#include <QStringList>

// Header-only, like the other view checks: only the view modules' test
// programs use it.
namespace velkin {

// A member a QML file reads that its C++ type does not have. QML reads such a
// member as undefined, and says nothing: `!undefined` is true, so a control
// bound to it quietly stays enabled.
struct MissingQmlMember {
    QString place; // "File.qml:12"
    QString type;
    QString member;
};

inline bool qmlMemberExists(const QMetaObject& type, const QString& name)
{
    const QByteArray latin = name.toLatin1();
    if (type.indexOfProperty(latin.constData()) >= 0 || type.indexOfEnumerator(latin.constData()) >= 0)
        return true;
    for (int index = 0; index < type.methodCount(); ++index) {
        if (type.method(index).name() == latin)
            return true;
    }
    return false;
}

// Every `name.member` read in the QML files under `folder` (a resource or
// file folder) where `name` is a property declared with one of the given C++
// types, or one of those types itself (a singleton, an enumeration), and
// `member` is missing from that type.
inline QList<MissingQmlMember> missingQmlMembers(
    const QString& folder, const QHash<QString, const QMetaObject*>& types)
{
    static const QRegularExpression comment(QStringLiteral(R"(//[^\n]*)"));
    static const QRegularExpression declaration(QStringLiteral(R"(\bproperty\s+([A-Za-z_]\w*)\s+([A-Za-z_]\w*))"));
    QList<MissingQmlMember> missing;
    QDirIterator files(folder, { QStringLiteral("*.qml") }, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QString text = QString::fromUtf8(file.readAll());
        // Comments are blanked, not removed, so that offsets keep their lines.
        for (const QRegularExpressionMatch& match : comment.globalMatch(text))
            text.replace(match.capturedStart(), match.capturedLength(), QString(match.capturedLength(), u' '));

        QHash<QString, const QMetaObject*> receivers = types;
        for (const QRegularExpressionMatch& match : declaration.globalMatch(text)) {
            if (const QMetaObject* type = types.value(match.captured(1)))
                receivers.insert(match.captured(2), type);
        }
        for (auto receiver = receivers.cbegin(); receiver != receivers.cend(); ++receiver) {
            const QRegularExpression read(
                QStringLiteral(R"((?<![\w$])%1\.([A-Za-z_]\w*))").arg(QRegularExpression::escape(receiver.key())));
            for (const QRegularExpressionMatch& match : read.globalMatch(text)) {
                const QString member = match.captured(1);
                if (qmlMemberExists(*receiver.value(), member))
                    continue;
                const int line = int(text.left(match.capturedStart()).count(u'\n')) + 1;
                missing.append({ QStringLiteral("%1:%2").arg(QFileInfo(file.fileName()).fileName()).arg(line),
                    QString::fromLatin1(receiver.value()->className()), member });
            }
        }
    }
    return missing;
}

} // namespace velkin
