#pragma once

namespace pdv::ui {

class AppContext;

// "/relatorios".
void registerRotasRelatorios(AppContext &ctx);

} // namespace pdv::ui
