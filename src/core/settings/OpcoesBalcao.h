#pragma once

namespace pdv {

class PreferenceStore;

// How the counter behaves between two sales, as the shop sets it in Configurações; kept
// with this computer's other store settings. A damaged value reads as the default.

// Whether a recorded sale lets its customer go, so the next sale starts without one.
// Off until set: the customer stays ready for the next sale, flagged as the last one's.
bool desvincularClienteAoConcluir(const PreferenceStore &store);
// False when the store could not be written.
bool salvarDesvincularClienteAoConcluir(PreferenceStore &store, bool desvincular);

} // namespace pdv
