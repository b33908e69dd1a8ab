#pragma once

#include "core/data/DbHandle.h"

#include <functional>

namespace pdv {

// The shared handle, opened (and migrated) once per run. Blocks the calling worker
// thread until the open finishes; concurrent callers wait for that same open. A failed
// open is forgotten, so the next call tries again. Throws BareError on failure.
// Never call it from the GUI thread: use runAsync.
DbHandle getDb();

// Loads the database, sets its PRAGMAs and brings its layout to the current version.
DbHandle openDatabase();

// Closes the bridge's databases and forgets the shared handle, so that the next
// getDb opens again (tests and tools that switch data folders use it).
void resetDatabase();

// The shop's database file in the data folder (it may not exist yet).
QString databaseFilePath();

// Runs `replace(databaseFilePath())` while this process holds no connection to the file:
// the shared handle is forgotten, new opens wait, and the connections in use are waited
// for (BareError when one does not come back within the busy timeout's reach). The next
// getDb opens (and migrates) whatever file `replace` left. Blocking.
void replaceDatabaseFile(const std::function<void(const QString &file)> &replace);

// How many opens getDb has started in this process (a diagnostic for tests).
int databaseOpenCount();

} // namespace pdv
