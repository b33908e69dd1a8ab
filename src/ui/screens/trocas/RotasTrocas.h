/*
 * Declares the function that adds the return screen's route.
 */
#pragma once

namespace pdv::ui {

class AppContext;

void registerRotasTrocas(AppContext &ctx);

} // namespace pdv::ui
