#pragma once

namespace pdv::ui {

class AppContext;

// The sale screen's route "/".
void registerRotasVenda(AppContext &ctx);

} // namespace pdv::ui
