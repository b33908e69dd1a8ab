#pragma once

namespace pdv::ui {

class AppContext;

// Registers every path of the application with its screen, and the access screen shown
// while nobody is signed in.
void registerRoutes(AppContext &ctx);

} // namespace pdv::ui
