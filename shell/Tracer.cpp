#include "shell/Tracer.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>

namespace brikkon {

Tracer Tracer::FromEnvironment()
{
    return Tracer(qEnvironmentVariableIsSet("BRIKKON_TRACE"));
}

void Tracer::operator()(TraceKey key, int value) const
{
    if (!on_)
        return;
    const std::string_view name = TraceKeyName(key);
    std::printf("%.*s %d\n", static_cast<int>(name.size()), name.data(), value);
    std::fflush(stdout);
}

void Tracer::operator()(TraceKey key, const QString& text) const
{
    if (!on_)
        return;
    const std::string_view name = TraceKeyName(key);
    std::printf("%.*s %s\n", static_cast<int>(name.size()), name.data(), text.toUtf8().constData());
    std::fflush(stdout);
}

}  // namespace brikkon
