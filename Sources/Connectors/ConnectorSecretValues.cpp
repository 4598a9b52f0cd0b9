#include "Connectors/ConnectorSecretValues.h"

#include "Core/JSON/JSONCodec.h"

namespace velkin {

JSONValue ConnectorSecretValues::toJson() const
{
    JSONValue::Object variables;
    for (auto entry = environment.cbegin(); entry != environment.cend(); ++entry)
        variables.emplace(entry.key(), entry.value());
    JSONValue::Object members { { QStringLiteral("environment"), std::move(variables) } };
    if (apiKey)
        members.emplace(QStringLiteral("apiKey"), *apiKey);
    if (oauth)
        members.emplace(QStringLiteral("oauth"), oauth->toJson());
    return members;
}

ConnectorSecretValues ConnectorSecretValues::fromJson(const JSONValue& value)
{
    const JSONCodec::Fields fields(value, QStringLiteral("connector secrets"));
    const JSONCodec::Fields variables(fields.required(u"environment"), QStringLiteral("connector environment"));
    ConnectorSecretValues secrets { .apiKey = fields.optionalString(u"apiKey") };
    for (const auto& [name, text] : variables.members())
        secrets.environment.insert(name, variables.string(name));
    if (const JSONValue* oauth = fields.optional(u"oauth"))
        secrets.oauth = OAuthState::fromJson(*oauth);
    return secrets;
}

} // namespace velkin
