#pragma once

namespace pdv::ui {

class AppContext;

// "/clientes" and its loyalty plan "/fidelidade".
void registerRotasClientes(AppContext &ctx);

} // namespace pdv::ui
