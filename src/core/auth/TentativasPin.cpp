/*
 * Keeps, per user name, the count of wrong PINs in a row and the time until which tries are
 * blocked, in one JSON file. Each public call that touches the file reads it anew under a mutex,
 * so nothing is cached between calls.
 */
#include "core/auth/TentativasPin.h"

#include "core/platform/KnownFolders.h"
#include "core/platform/SoDono.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSaveFile>

#include <algorithm>
#include <mutex>

namespace pdv {

namespace {

constexpr qint64 PRIMEIRA_ESPERA_S = 30;
constexpr qint64 ESPERA_MAXIMA_S = 15 * 60;

// Held over the whole read, change and write, so two threads can't lose a count. It is not
// recursive: a function holding it must not call another that takes it.
std::mutex g_arquivo;

QString caminhoArquivo()
{
    const QString pasta = appDataFolder();
    return pasta.isEmpty() ? QString() : QDir(pasta).filePath(QStringLiteral("tentativas-pin.json"));
}

// A file that cannot be read (missing, damaged) counts as no wrong tries.
QJsonObject ler()
{
    QFile arquivo(caminhoArquivo());
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(arquivo.read(1 << 20)).object();
}

void gravar(const QJsonObject &tudo)
{
    const QString caminho = caminhoArquivo();
    if (caminho.isEmpty() || !QDir().mkpath(QFileInfo(caminho).absolutePath()))
        return;
    // QSaveFile replaces the old file only on commit, so an interrupted write leaves the previous
    // counts intact.
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly))
        return;
    arquivo.write(QJsonDocument(tudo).toJson(QJsonDocument::Compact));
    if (arquivo.commit())
        arquivoSoDoDono(caminho);
}

} // namespace

std::optional<qint64> esperaParaTentar(const QString &nome, const QDateTime &agora)
{
    std::lock_guard trava(g_arquivo);
    const QJsonObject usuario = ler().value(nome).toObject();
    // A user without an entry reads as 0, a time long past, and may try.
    const qint64 ate = usuario.value(QStringLiteral("bloqueadoAteMs")).toInteger();
    const qint64 agoraMs = agora.toMSecsSinceEpoch();
    if (ate <= agoraMs)
        return std::nullopt;
    // Whole seconds, rounded up: "0:01" until the very end.
    return (ate - agoraMs + 999) / 1000;
}

void registrarPinErrado(const QString &nome, const QDateTime &agora)
{
    std::lock_guard trava(g_arquivo);
    QJsonObject tudo = ler();
    QJsonObject usuario = tudo.value(nome).toObject();
    const qint64 falhas = usuario.value(QStringLiteral("falhas")).toInteger() + 1;
    usuario.insert(QStringLiteral("falhas"), falhas);
    if (falhas >= TENTATIVAS_LIVRES) {
        // The fifth wrong PIN gives 30 s, the sixth 60 s, the ninth 480 s; the tenth would give
        // 960 s and is cut to 900 s. Limiting the doublings to 10 keeps the shift from overflowing
        // at high counts.
        const qint64 dobras = std::min<qint64>(falhas - TENTATIVAS_LIVRES, 10);
        const qint64 espera = std::min(PRIMEIRA_ESPERA_S << dobras, ESPERA_MAXIMA_S);
        usuario.insert(QStringLiteral("bloqueadoAteMs"), agora.toMSecsSinceEpoch() + espera * 1000);
    }
    tudo.insert(nome, usuario);
    gravar(tudo);
}

void registrarPinCerto(const QString &nome)
{
    std::lock_guard trava(g_arquivo);
    QJsonObject tudo = ler();
    // Spares a rewrite of the file at sign-ins with no wrong PIN before them.
    if (!tudo.contains(nome))
        return;
    tudo.remove(nome);
    gravar(tudo);
}

QString mensagemEspera(qint64 segundos)
{
    // Seconds are padded to two digits: 65 gives "1:05".
    return QStringLiteral("Muitas tentativas com PIN incorreto. Tente de novo em %1:%2.")
        .arg(segundos / 60)
        .arg(segundos % 60, 2, 10, QLatin1Char('0'));
}

} // namespace pdv
