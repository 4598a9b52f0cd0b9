#include "Core/Computer/ComputerReply.h"

#include "Core/JSON/JSONCodec.h"

namespace velkin {

ComputerReply ComputerReply::unreachable()
{
    return error(QStringLiteral("Velkin isn't answering. Try again in a moment."));
}

ComputerReply ComputerReply::interrupted()
{
    return error(QStringLiteral("Velkin stopped answering partway through, so that may or may not have happened. "
                                "Read the app again before you try it again."));
}

ComputerReply ComputerReply::stopped()
{
    return error(QStringLiteral("Stopped."));
}

ComputerReply ComputerReply::error(QString text)
{
    return { std::move(text), std::nullopt, true };
}

JSONValue ComputerReply::toJson() const
{
    // In the order they are written, which spares a sort on every reply.
    JSONValue::Object members {
        { QStringLiteral("isError"), isError },
        { QStringLiteral("text"), text },
    };
    if (image)
        members.emplace(QStringLiteral("image"), *image);
    return members;
}

ComputerReply ComputerReply::fromJson(const JSONValue& json)
{
    const JSONCodec::Fields fields(json, QStringLiteral("computer reply"));
    return { fields.string(u"text"), fields.optionalString(u"image"), fields.boolean(u"isError") };
}

} // namespace velkin
