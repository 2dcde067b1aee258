#include "platform/session/ChildProcess.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <poll.h>
#include <sys/wait.h>

namespace childprocess {

bool waitForInput(int fd, Clock::time_point deadline)
{
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd wanted{fd, POLLIN, 0};
        const int ready = ::poll(&wanted, 1, int(std::max<int64_t>(0, left.count())));
        if (ready > 0)
            return true;
        if ((ready < 0 && errno != EINTR) || (ready == 0 && left.count() <= 0))
            return false;
    }
}

int waitForExit(pid_t child, int otherwise)
{
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : otherwise;
}

} // namespace childprocess
