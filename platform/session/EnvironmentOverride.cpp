#include "platform/session/EnvironmentOverride.h"

namespace {
void setVariable(const char *name, const std::optional<QByteArray> &value)
{
    if (value)
        qputenv(name, *value);
    else
        qunsetenv(name);
}
} // namespace

EnvironmentOverride::EnvironmentOverride(const char *name, const std::optional<QByteArray> &value)
    : name(name), userValue(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt)
{
    setVariable(name, value);
}

void EnvironmentOverride::restore() const { setVariable(name, userValue); }
