#include "core/platform/Alocador.h"

namespace pdv {

void configurarAlocador() {}

} // namespace pdv
