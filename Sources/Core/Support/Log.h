#pragma once

#include <QLoggingCategory>
#include <QString>
#include <QUrl>

namespace velkin::Log {

// The subsystem every category lives under: the application's bundle
// identifier. Category names are "<subsystem>.<category>", so one filter rule
// ("org.velkin.app.*=true") covers them all.
QString subsystem();

const QLoggingCategory& session();
const QLoggingCategory& providers();
const QLoggingCategory& agents();
const QLoggingCategory& capture();
const QLoggingCategory& audio();
const QLoggingCategory& input();
const QLoggingCategory& overlay();
const QLoggingCategory& panel();
const QLoggingCategory& secrets();

// The subsystem's own category, for the coroutine toolkit, which belongs to
// no single area.
const QLoggingCategory& general();

// Linux logging cannot redact, so a private argument (a transcript, process
// error output, a token, a signed URL) is never written: only its size.
QString privateText(const QString& text);

// A URL as scheme, host and path only: no user, query or fragment.
QString publicUrl(const QUrl& url);

} // namespace velkin::Log
