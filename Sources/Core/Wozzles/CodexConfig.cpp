#include "Core/Wozzles/CodexConfig.h"

#include "Core/Computer/ComputerTools.h"
#include "Core/Integrations/AppActions.h"
#include "Core/Routines/RoutineTools.h"

#include <QStringList>

namespace velkin::CodexConfig {

namespace {

const QString& fixedSettings()
{
    static const QString text = QStringLiteral("check_for_update_on_startup = false\n"
                                               "model_provider = \"velkin\"\n"
                                               "approval_policy = \"never\"\n"
                                               "sandbox_mode = \"workspace-write\"\n"
                                               "\n"
                                               "[model_providers.velkin]\n"
                                               "name = \"Velkin\"\n"
                                               "base_url = \"%1/v1/agent\"\n"
                                               "env_key = \"TESSARY_AGENT_TOKEN\"\n"
                                               "wire_api = \"responses\"\n"
                                               "env_http_headers = { \"X-Tessary-Task\" = \"TESSARY_TASK_ID\" }\n"
                                               "\n"
                                               "[sandbox_workspace_write]\n"
                                               "network_access = true\n"
                                               "\n"
                                               "[shell_environment_policy]\n"
                                               "ignore_default_excludes = false\n"
                                               "exclude = [\"TESSARY_*\"]\n"
                                               "\n"
                                               "[history]\n"
                                               "persistence = \"none\"\n"
                                               "\n"
                                               "[analytics]\n"
                                               "enabled = false\n"
                                               "\n"
                                               "[feedback]\n"
                                               "enabled = false\n"
                                               "\n"
                                               "[otel]\n"
                                               "exporter = \"none\"\n"
                                               "metrics_exporter = \"none\"\n"
                                               "trace_exporter = \"none\"\n"
                                               "log_user_prompt = false\n"
                                               "\n"
                                               "[features]\n"
                                               "apps = false\n"
                                               "plugins = false\n"
                                               "remote_plugin = false\n"
                                               "plugin_sharing = false\n"
                                               "in_app_updates = false\n"
                                               "multi_agent = false\n"
                                               "computer_use = false\n"
                                               "browser_use = false\n"
                                               "browser_use_external = false\n"
                                               "image_generation = false\n"
                                               "skill_mcp_dependency_install = false\n"
                                               "tool_suggest = false\n"
                                               "realtime_conversation = false\n"
                                               "goals = false\n"
                                               "enable_request_compression = false\n");
    return text;
}

// `text` as the body of a TOML basic string: backslash and quote escaped,
// and every control character written as \uXXXX.
QString basicStringBody(const QString& text)
{
    QString body;
    body.reserve(text.size());
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit == u'\\' || unit == u'"') {
            body += u'\\';
            body += c;
        } else if (unit < 0x20 || unit == 0x7F) {
            body += QStringLiteral("\\u") + QString::number(unit, 16).toUpper().rightJustified(4, u'0');
        } else {
            body += c;
        }
    }
    return body;
}

QString toolServer(QStringView name, const QString& helperPath, QStringView arguments, int timeoutSeconds)
{
    QString section = QStringLiteral("\n[mcp_servers.%1]\ncommand = \"%2\"\n").arg(name, basicStringBody(helperPath));
    if (!arguments.isEmpty())
        section += QStringLiteral("args = [\"%1\"]\n").arg(arguments);
    section += QStringLiteral("env_vars = [\"%1\", \"%2\"]\n")
                   .arg(ComputerTools::socketEnvironmentKey, ComputerTools::tokenEnvironmentKey);
    section += QStringLiteral("startup_timeout_sec = 10\n"
                              "tool_timeout_sec = %1\n"
                              "default_tools_approval_mode = \"approve\"\n")
                   .arg(timeoutSeconds);
    return section;
}

} // namespace

QString toml(const QUrl& serverBaseURL, const std::optional<QString>& computerHelper, bool appsEnabled)
{
    QString server = serverBaseURL.toString(QUrl::FullyEncoded);
    while (server.endsWith(u'/'))
        server.chop(1);
    QString text = fixedSettings().arg(basicStringBody(server));
    if (!computerHelper)
        return text;
    text += toolServer(ComputerTools::serverName, *computerHelper, {}, 1800);
    if (appsEnabled) {
        text += toolServer(AppActions::serverName, *computerHelper, AppActions::helperArgument, 1800);
        text += toolServer(RoutineTools::serverName, *computerHelper, RoutineTools::helperArgument, 60);
    }
    return text;
}

} // namespace velkin::CodexConfig
