#include "Core/Chats/WebLink.h"

namespace velkin::WebLink {

bool isOpenable(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https");
}

} // namespace velkin::WebLink
