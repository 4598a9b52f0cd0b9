#include "Core/Support/PKCE.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace velkin::PKCE {

namespace {

QString base64url(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

} // namespace

QString randomValue()
{
    QByteArray bytes(32, '\0');
    QRandomGenerator* random = QRandomGenerator::system();
    for (char& byte : bytes)
        byte = char(random->bounded(256));
    return base64url(bytes);
}

QString challenge(const QString& verifier)
{
    return base64url(QCryptographicHash::hash(verifier.toUtf8(), QCryptographicHash::Sha256));
}

} // namespace velkin::PKCE
