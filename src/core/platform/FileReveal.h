#pragma once

#include <QtCore/QString>

namespace pdv {

// Shows a saved file in the system's file manager (selected where the file manager
// can do that). Does not wait for it; a failure to start it is ignored.
void revealInFileManager(const QString &filePath);

} // namespace pdv
