#pragma once

#include <QString>

namespace velkin::BundleIdentity {

// The product's reverse-DNS prefix; every identifier of the product (bundle
// identifiers, keychain services, notification names) is built on it.
inline QString reverseDnsPrefix()
{
    return QStringLiteral("org.velkin");
}

// The application's bundle identifier: the prefix followed by ".app".
inline QString bundleIdentifier()
{
    return reverseDnsPrefix() + QStringLiteral(".app");
}

} // namespace velkin::BundleIdentity
