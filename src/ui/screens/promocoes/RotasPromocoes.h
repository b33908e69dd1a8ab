#pragma once

namespace pdv::ui {

class AppContext;

// "/promocoes", "/promocoes/nova", "/promocoes/[id]/editar".
void registerRotasPromocoes(AppContext &ctx);

} // namespace pdv::ui
