#pragma once

namespace pdv::ui {

class AppContext;

// Registers every path of the application with its screen. Areas whose screens are not
// built yet show a neutral page.
void registerRoutes(AppContext &ctx);

} // namespace pdv::ui
