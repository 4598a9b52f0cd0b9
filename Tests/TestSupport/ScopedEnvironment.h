#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

#include <optional>

namespace velkin {

// Sets environment variables of the test process and puts the earlier values
// back (or unsets them) when it goes.
class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    void set(const char* name, const QByteArray& value);
    void unset(const char* name);

private:
    void remember(const char* name);
    QList<QPair<QByteArray, std::optional<QByteArray>>> m_saved;
};

} // namespace velkin
