#pragma once

namespace pdv::ui {

class AppContext;

// "/usuarios", for administrators only (the screen turns anybody else away).
void registerRotasUsuarios(AppContext &ctx);

} // namespace pdv::ui
