/*
 * Turns a key and a number or text into one line on stdout; both call operators share Print and do
 * nothing while tracing is off.
 */
#include "shell/Tracer.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <string>

namespace brikkon {

Tracer Tracer::FromEnvironment()
{
    return Tracer(qEnvironmentVariableIsSet("BRIKKON_TRACE"));
}

void Tracer::operator()(TraceKey key, int value) const
{
    if (on_)
        Print(key, std::to_string(value).c_str());
}

void Tracer::operator()(TraceKey key, const QString& text) const
{
    if (on_)
        Print(key, text.toUtf8().constData());
}

void Tracer::Print(TraceKey key, const char* value)
{
    const std::string_view name = TraceKeyName(key);
    std::printf("%.*s %s\n", static_cast<int>(name.size()), name.data(), value);
    // A piped stdout is block-buffered, so a waiting script would get the line late.
    std::fflush(stdout);
}

}  // namespace brikkon
