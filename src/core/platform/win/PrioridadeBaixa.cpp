#include "core/platform/PrioridadeBaixa.h"

#include <windows.h>

namespace pdv {

void baixarPrioridadeDestaThread()
{
    // Background mode lowers the thread's CPU, disk and memory priority together.
    SetThreadPriority(GetCurrentThread(), THREAD_MODE_BACKGROUND_BEGIN);
}

} // namespace pdv
