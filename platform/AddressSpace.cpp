#include "platform/AddressSpace.h"

#include <malloc.h>
#include <pthread.h>

void keepAddressSpaceSmall()
{
    // glibc gives each thread that allocates a heap of its own, reserving 64 MiB of address space for it
    // (128 MiB for a moment while it aligns them); the program's threads hardly allocate.
    mallopt(M_ARENA_MAX, 1);
    pthread_attr_t attributes;
    if (pthread_getattr_default_np(&attributes) != 0)
        return;
    if (pthread_attr_setstacksize(&attributes, ThreadStackBytes) == 0)
        pthread_setattr_default_np(&attributes);
    pthread_attr_destroy(&attributes);
}
