#pragma once

namespace pdv {

// The process's memory allocator, set once at start. A list of thousands of rows is
// built and dropped on every search and report: on Linux the C library would otherwise
// hand that memory back to the system after each one and fault it in again on the next,
// which makes a large result three to four times slower. No effect elsewhere.
void configurarAlocador();

} // namespace pdv
