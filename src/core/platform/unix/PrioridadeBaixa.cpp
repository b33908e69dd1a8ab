#include "core/platform/PrioridadeBaixa.h"

#include <sys/resource.h>
#include <unistd.h>

#if defined(__linux__)
#include <sys/syscall.h>
#endif

namespace pdv {

void baixarPrioridadeDestaThread()
{
#if defined(__linux__)
    // On Linux the nice value and the I/O priority belong to the thread. Nice 10 weighs about
    // a tenth of the window's threads; the lowest best-effort disk class (not the idle class,
    // which a busy disk could starve for minutes) lets the counter's reads go first.
    const auto tid = static_cast<id_t>(syscall(SYS_gettid));
    setpriority(PRIO_PROCESS, tid, 10);
    constexpr int kClasseMelhorEsforco = 2;
    constexpr int kDeslocamentoClasse = 13;
    constexpr int kQuemThread = 1;
    syscall(SYS_ioprio_set, kQuemThread, 0, (kClasseMelhorEsforco << kDeslocamentoClasse) | 7);
#endif
}

} // namespace pdv
