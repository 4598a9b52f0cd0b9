#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <optional>

// The builds of a program that a benchmark compares in one run, named on its
// command line as label=path.
namespace velkin {

struct NamedProgram {
    QString label;
    QString path;
};

// Each argument as label=path; `fallback` labelled "this" when there is
// none; nothing, with the usage of the benchmark `name` printed, when an
// argument has no label.
inline std::optional<QList<NamedProgram>> namedPrograms(
    const QStringList& arguments, const QString& fallback, const char* name)
{
    if (arguments.isEmpty())
        return QList<NamedProgram> { { QStringLiteral("this"), fallback } };
    QList<NamedProgram> programs;
    for (const QString& named : arguments) {
        const qsizetype equals = named.indexOf(u'=');
        if (equals <= 0) {
            std::fprintf(stderr, "usage: %s [benchmark options] [label=path to Velkin ...]\n", name);
            return std::nullopt;
        }
        programs.append({ named.left(equals), named.mid(equals + 1) });
    }
    return programs;
}

} // namespace velkin
