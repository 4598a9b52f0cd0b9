#pragma once

#include "TestSupport/NamedPrograms.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <functional>

namespace velkin {

// The main of a benchmark of the whole program: `registerFor` registers its
// benchmarks for each build of Velkin named on the command line (the one
// built beside it when none is), and they run in one go. Its status is that
// of main().
inline int runProgramBenchmarks(int argc, char** argv, const char* name,
    const std::function<void(const NamedProgram&)>& registerFor)
{
    benchmark::Initialize(&argc, argv);
    const QCoreApplication application(argc, argv);
    const auto programs = namedPrograms(application.arguments().mid(1), QString::fromUtf8(VELKIN_PATH), name);
    if (!programs)
        return 2;
    for (const NamedProgram& named : *programs)
        registerFor(named);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace velkin
