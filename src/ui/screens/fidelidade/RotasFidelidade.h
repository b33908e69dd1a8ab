#pragma once

namespace pdv::ui {

class AppContext;

// The loyalty plan "/fidelidade".
void registerRotasFidelidade(AppContext &ctx);

} // namespace pdv::ui
