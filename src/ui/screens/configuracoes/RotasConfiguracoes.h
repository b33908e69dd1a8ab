#pragma once

namespace pdv::ui {

class AppContext;

// "/configuracoes".
void registerRotasConfiguracoes(AppContext &ctx);

} // namespace pdv::ui
