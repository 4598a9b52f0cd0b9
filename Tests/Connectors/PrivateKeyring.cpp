#include "PrivateKeyring.h"

#include "TestSupport/RunAsync.h"
#include "TestSupport/SecretService.h"
#include "TestSupport/SessionBus.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace velkin::PrivateKeyring {

namespace {

QString s_problem = QStringLiteral("the keyring was not started");

class Environment final : public ::testing::Environment {
public:
    void SetUp() override
    {
        ensureCoreApplication();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* folder : { "HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR" }) {
            const QString path = m_scratch.filePath(QString::fromUtf8(folder));
            QDir().mkpath(path);
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            environment.insert(QString::fromUtf8(folder), path);
        }
        try {
            m_bus = std::make_unique<SessionBus>(SessionBus::Accessibility::Off, environment);
            m_keyring = std::make_unique<SecretService>(*m_bus, m_bus->environment(environment));
        } catch (const TestEnvironmentError& error) {
            s_problem = QString::fromUtf8(error.what());
            return;
        }
        // Before anything in this process talks to a session bus.
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus->address());
        s_problem.clear();
    }

    void TearDown() override
    {
        m_keyring.reset();
        m_bus.reset();
    }

private:
    QTemporaryDir m_scratch;
    std::unique_ptr<SessionBus> m_bus;
    std::unique_ptr<SecretService> m_keyring;
};

[[maybe_unused]] const auto* const registered = ::testing::AddGlobalTestEnvironment(new Environment);

} // namespace

QString problem()
{
    return s_problem;
}

} // namespace velkin::PrivateKeyring
