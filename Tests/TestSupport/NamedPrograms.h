#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The builds of a program that a benchmark compares in one run, named on its
// command line as label=path.
namespace velkin {

struct NamedProgram {
    QString label;
    QString path;
};

// Each argument as label=path; `fallback` labelled "this" when there is
// none; nothing when an argument has no label.
inline std::optional<QList<NamedProgram>> namedPrograms(const QStringList& arguments, const QString& fallback)
{
    if (arguments.isEmpty())
        return QList<NamedProgram> { { QStringLiteral("this"), fallback } };
    QList<NamedProgram> programs;
    for (const QString& named : arguments) {
        const qsizetype equals = named.indexOf(u'=');
        if (equals <= 0)
            return std::nullopt;
        programs.append({ named.left(equals), named.mid(equals + 1) });
    }
    return programs;
}

} // namespace velkin
