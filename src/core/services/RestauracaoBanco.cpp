#include "core/services/RestauracaoBanco.h"

#include <QtCore/QFileInfo>

#include "core/Failure.h"
#include "core/data/ArquivoBanco.h"
#include "core/data/Database.h"
#include "core/data/Schema.h"
#include "core/platform/SoDono.h"
#include "core/platform/TrocaDeArquivo.h"
#include "core/text/DateText.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSaveFile>

namespace pdv {

namespace {

const QString SUFIXOS_DO_BANCO[] = {QStringLiteral("-wal"), QStringLiteral("-shm")};

// Copies `origem` to `destino` through a temporary file that is synced and renamed into
// place, so `destino` is either absent or whole.
void copiarDuravel(const QString &origem, const QString &destino)
{
    QFile entrada(origem);
    if (!entrada.open(QIODevice::ReadOnly))
        throw BareError(QStringLiteral("Não foi possível ler a cópia: ") + entrada.errorString());
    QSaveFile saida(destino);
    if (!saida.open(QIODevice::WriteOnly))
        throw BareError(QStringLiteral("Não foi possível gravar na pasta de dados: ") + saida.errorString());
    while (!entrada.atEnd()) {
        const QByteArray bloco = entrada.read(1 << 20);
        if (bloco.isEmpty() && entrada.error() != QFileDevice::NoError)
            throw BareError(QStringLiteral("Não foi possível ler a cópia: ") + entrada.errorString());
        if (saida.write(bloco) != bloco.size())
            throw BareError(QStringLiteral("Não foi possível gravar na pasta de dados: ") + saida.errorString());
    }
    if (!saida.commit())
        throw BareError(QStringLiteral("Não foi possível gravar na pasta de dados: ") + saida.errorString());
    arquivoSoDoDono(destino);
}

} // namespace

QString restaurarCopia(const QString &copia, const Solicitante &quem)
{
    // Restoring is never an operator's, whatever the rules, so the stored rules (in the
    // file being replaced, which may be damaged) are not read.
    exigirPermissao(quem,
                    {Ato::restaurarBackup, QStringLiteral("Restaurar a cópia %1").arg(QFileInfo(copia).fileName()), {}},
                    RegrasPermissao{});
    const int versao = versaoDoArquivo(copia);
    if (!bancoUtilizavel(copia, true))
        throw RuleError(QStringLiteral("O arquivo escolhido não é uma cópia válida do banco de dados."));
    if (versao > schema::SCHEMA_VERSION)
        throw RuleError(QStringLiteral("Esta cópia é de uma versão mais nova do PDV e não pode ser restaurada aqui."));

    // The copy is staged beside the database first, so the swap itself is a rename.
    const QString banco = databaseFilePath();
    const QString preparada = banco + QStringLiteral(".restaurando");
    copiarDuravel(copia, preparada);

    const QString salvaEm =
        QDir(pastaBackups())
            .filePath(QStringLiteral("antes-da-restauracao-%1-%2.db")
                          .arg(todayKey(), QDateTime::currentDateTime().toString(QStringLiteral("HHmmss"))));
    QString salva;
    try {
        replaceDatabaseFile([&](const QString &arquivo) {
            // The database being replaced is kept as it is on the disk, damaged or not,
            // with the write-ahead log it still has (closing cleanly has usually folded it in).
            if (QFile::exists(arquivo)) {
                copiarDuravel(arquivo, salvaEm);
                salva = QDir::toNativeSeparators(salvaEm);
                if (QFile::exists(arquivo + QStringLiteral("-wal")))
                    copiarDuravel(arquivo + QStringLiteral("-wal"), salvaEm + QStringLiteral("-wal"));
            }
            // A log left by the old file must never be played onto the restored one.
            for (const QString &sufixo : SUFIXOS_DO_BANCO) {
                if (QFile::exists(arquivo + sufixo) && !QFile::remove(arquivo + sufixo))
                    throw BareError(QStringLiteral("Não foi possível remover ") + arquivo + sufixo);
            }
            const QString erro = substituirArquivo(preparada, arquivo);
            if (!erro.isEmpty())
                throw BareError(QStringLiteral("Não foi possível substituir o banco de dados: ") + erro);
        });
    } catch (...) {
        QFile::remove(preparada);
        throw;
    }
    getDb(); // opens and migrates the restored file now, so a failure shows here
    return salva;
}

std::optional<CopiaBanco> copiaBoaMaisRecente()
{
    for (const CopiaBanco &copia : listarCopias()) {
        if (copiaConfiavel(copia.caminho, false))
            return copia;
    }
    return std::nullopt;
}

QString caminhoDoBanco()
{
    try {
        return QDir::toNativeSeparators(databaseFilePath());
    } catch (...) {
        return {};
    }
}

SaudeBanco verificarBanco()
{
    SaudeBanco saude;
    if (std::optional<QString> dano = danoEncontrado()) {
        saude.motivo = *dano;
        saude.achadoNaVerificacao = true;
    } else {
        try {
            getDb();
            return saude;
        } catch (const Failure &falha) {
            const QString arquivo = databaseFilePath();
            // Only a file that is itself unsound counts as damaged; a lock or a full disk is not.
            if (!QFile::exists(arquivo) || bancoUtilizavel(arquivo, true))
                throw;
            saude.motivo = falha.message();
        }
    }
    saude.danificado = true;
    saude.copiaBoa = copiaBoaMaisRecente();
    return saude;
}

SaudeBanco verificarArquivoInteiro()
{
    SaudeBanco saude;
    const VerificacaoArquivo verificacao = verificarArquivoAberto();
    if (verificacao.resposta != VerificacaoArquivo::Resposta::danificado)
        return saude;
    saude.danificado = true;
    saude.achadoNaVerificacao = true;
    saude.motivo = verificacao.motivo;
    saude.copiaBoa = copiaBoaMaisRecente();
    return saude;
}

void interromperVerificacaoDoBanco()
{
    interromperVerificacaoDoArquivo();
}

std::optional<PreparacaoBanco> preparacaoDoBanco()
{
    return preparacaoEmCurso();
}

} // namespace pdv
