#include "platform/session/PlatformArguments.h"

// Qt reads the arguments and never writes into them, but takes them as char *.
PlatformArguments::PlatformArguments(int argc, char **argv, const QByteArray &platform)
    : platform(platform), arguments(argv, argv + argc)
{
    if (!platform.isEmpty())
        arguments.insert(arguments.begin() + 1, {platformOption.data(), this->platform.data()});
    argumentCount = int(arguments.size());
    arguments.push_back(nullptr);
}
