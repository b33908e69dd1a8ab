#pragma once

#include <sys/resource.h>

namespace pdv::bench {

// The process's peak resident memory so far, in MiB (Linux reports ru_maxrss in KiB).
inline double picoMiB()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return double(uso.ru_maxrss) / 1024.0;
}

} // namespace pdv::bench
