#pragma once

namespace pdv::ui {

class AppContext;

// "/caixa" and "/caixa/historico".
void registerRotasCaixa(AppContext &ctx);

} // namespace pdv::ui
