#pragma once

namespace pdv::ui {

class AppContext;

// "/produtos", "/produtos/novo", "/produtos/[id]", "/produtos/[id]/editar".
void registerRotasProdutos(AppContext &ctx);

} // namespace pdv::ui
