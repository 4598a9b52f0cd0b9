#pragma once

#include "TestSupport/TestProcess.h"

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>

namespace velkin {

// The widgets application of Tests/Input/FocusedFieldFixture.cpp (a line
// edit and a password field), driven line by line. Its answers are awaited
// with the event loop running, since it may need this process (the
// clipboard's owner) to answer first.
class FieldApplication {
public:
    // Throws TestEnvironmentError when it does not start.
    FieldApplication(const QString& program, const QProcessEnvironment& environment);

    qint64 pid() const { return m_process.pid(); }

    QByteArray command(const QByteArray& line);
    void setText(const QString& text);
    QString text();
    QString clipboardText();

private:
    QByteArray nextLine();

    TestProcess m_process;
};

} // namespace velkin
