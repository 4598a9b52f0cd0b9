#pragma once

#include <QUrl>

// Which logo addresses from the server the settings pages load: https ones,
// and http on the loopback interface for tests; any other scheme (file:,
// qrc:, data:) draws the placeholder instead.
namespace velkin::LogoAddress {

bool loadable(const QUrl& address);

} // namespace velkin::LogoAddress
