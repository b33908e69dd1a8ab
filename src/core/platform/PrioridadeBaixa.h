#pragma once

namespace pdv {

// Lowers the calling thread's CPU and disk priority for good, so that background work (the
// whole-file check) yields to the counter: call it only on a thread kept for such work.
void baixarPrioridadeDestaThread();

} // namespace pdv
