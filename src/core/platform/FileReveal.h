#pragma once

#include <QtCore/QString>

#include <functional>

namespace pdv {

// Shows a saved file in the system's file manager (selected where the file manager
// can do that). Does not wait for it; a failure to start it is ignored.
void revealInFileManager(const QString &filePath);

// How a saved export is shown to the user; revealInFileManager, or nothing in a test.
using RevealFile = std::function<void(const QString &filePath)>;

} // namespace pdv
