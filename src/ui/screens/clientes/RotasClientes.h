#pragma once

namespace pdv::ui {

class AppContext;

// "/clientes".
void registerRotasClientes(AppContext &ctx);

} // namespace pdv::ui
