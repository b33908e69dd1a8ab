#pragma once

namespace pdv {

// The daily copy of the database: at the first start of a local day, writes
// "backups/pdv-<date>.db" in the data folder (keeping 14 earlier copies). Never fails
// outward: a failure is written to the diagnostic log with the prefix "Falha no backup
// automático do banco:" and the program carries on. Blocking: run it off the GUI thread.
void backupAutomatico() noexcept;

} // namespace pdv
