#pragma once

#include "core/platform/FileReveal.h"

#include <QtCore/QString>

#include <functional>
#include <optional>

namespace pdv {


// Saves `content` as UTF-8 with a byte-order mark into the Downloads folder under
// `filename` (only its last path component), or under "stem (n).ext" with n from 1 to
// 999 when that name is taken; an existing file is never replaced. Shows the file,
// without waiting, and answers its full path. Throws BareError:
// "Não foi possível localizar a pasta Downloads: …" or "Falha ao salvar o arquivo: …".
QString exportCsv(const QString &filename, const QString &content, const RevealFile &reveal = revealInFileManager);

// The path of the daily database copy "pdv-<date>.db" in the data folder's "backups"
// (created when missing), or nothing when that copy exists. Before answering a path,
// deletes the oldest "pdv-*.db" copies by name so that 14 remain. Throws BareError:
// "Não foi possível resolver o diretório de dados: …", "Falha ao criar pasta de
// backups: …" or "Caminho de backup inválido (não-UTF8).".
std::optional<QString> prepareBackupPath(const QString &date);

// Earlier copies kept beside a new one.
inline constexpr int BACKUPS_ANTERIORES_MANTIDOS = 14;

} // namespace pdv
