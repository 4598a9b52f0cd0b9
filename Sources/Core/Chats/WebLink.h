#pragma once

#include <QUrl>

// Which links a chat may open: web addresses only. A message's text comes
// from the model or from another person, so a link of any other kind (a
// file, a mail draft, an application's own scheme) is never followed.
namespace velkin::WebLink {

// Whether the link is a valid http or https address, whatever the case of
// its scheme.
bool isOpenable(const QUrl& url);

} // namespace velkin::WebLink
