/*
 * Finds and sets headers in a list that keeps its order, comparing names without regard to case.
 */
#include "HTTP/HTTPRequest.h"

namespace velkin {

std::optional<QByteArray> findHeader(const QList<HTTPHeader>& headers, QByteArrayView name)
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return std::nullopt;
}

void HTTPRequest::setHeader(QByteArrayView name, QByteArray value)
{
    // Only the first match is replaced; it keeps its place and its name's spelling.
    for (auto& [key, existing] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            existing = std::move(value);
            return;
        }
    }
    headers.append({ name.toByteArray(), std::move(value) });
}

} // namespace velkin
