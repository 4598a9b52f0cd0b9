#pragma once

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <functional>
#include <iostream>
#include <string>

// How a desktop test's child program talks with the test: it reads commands
// on standard input, one a line, and answers on standard output, one a line.
// Header only.
namespace velkin::HostCommands {

// Hands each line, split into words, to `handle` while `context` lives; the
// end of the input quits the program.
inline void read(QObject* context, std::function<void(const QStringList& words)> handle)
{
    auto* input = new QSocketNotifier(0, QSocketNotifier::Read, context);
    QObject::connect(input, &QSocketNotifier::activated, context, [handle = std::move(handle)] {
        std::string line;
        if (!std::getline(std::cin, line)) {
            QCoreApplication::quit();
            return;
        }
        handle(QString::fromStdString(line).split(u' ', Qt::SkipEmptyParts));
    });
}

inline void say(const QString& line)
{
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace velkin::HostCommands
