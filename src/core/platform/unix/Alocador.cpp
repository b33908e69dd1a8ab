#include "core/platform/Alocador.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace pdv {

void configurarAlocador()
{
#if defined(__GLIBC__)
    // Fixed thresholds (setting them turns off the library's own adjustment, which is what
    // makes it give back and take again the same megabytes on every large read): blocks of
    // 4 MiB and up are mapped on their own, and up to 32 MiB freed at the top of the heap
    // stay for the next read.
    mallopt(M_MMAP_THRESHOLD, 4 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 32 * 1024 * 1024);
#endif
}

} // namespace pdv
