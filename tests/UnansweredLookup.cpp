// Preloaded into the program by test_ProgramEnd: a host name lookup of the name in
// ORVANDEL_UNANSWERED_HOST never returns, as with a name server that takes the question and never answers;
// the file ORVANDEL_UNANSWERED_MARK is made when one starts. Every other lookup goes to the C library.
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <netdb.h>
#include <unistd.h>

extern "C" __attribute__((visibility("default"))) int getaddrinfo(const char *node, const char *service,
                                                                  const addrinfo *hints, addrinfo **result)
{
    const char *unanswered = std::getenv("ORVANDEL_UNANSWERED_HOST");
    if (node && unanswered && std::strcmp(node, unanswered) == 0) {
        if (const char *mark = std::getenv("ORVANDEL_UNANSWERED_MARK"))
            close(open(mark, O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
        for (;;)
            pause();
    }
    using Lookup = int (*)(const char *, const char *, const addrinfo *, addrinfo **);
    static const auto next = reinterpret_cast<Lookup>(dlsym(RTLD_NEXT, "getaddrinfo"));
    return next(node, service, hints, result);
}
