#include "core/host/FileCommands.h"

#include "core/Failure.h"
#include "core/platform/KnownFolders.h"
#include "core/platform/NativeNames.h"

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace pdv {

namespace {

constexpr int kMaxNumerados = 999;

// Only the last component of the name counts, so a name cannot reach outside the
// Downloads folder.
QString nomeSimples(const QString &filename)
{
    const qsizetype barra = std::max(filename.lastIndexOf(u'/'), filename.lastIndexOf(u'\\'));
    return filename.mid(barra + 1);
}

struct NomePartido {
    QString radical;
    QString extensao;
};

// "vendas.csv" → vendas + csv; a leading dot does not start an extension (".dados").
NomePartido partirNome(const QString &nome)
{
    const qsizetype ponto = nome.lastIndexOf(u'.');
    NomePartido partes{nome, QString()};
    if (ponto > 0) {
        partes.radical = nome.left(ponto);
        partes.extensao = nome.mid(ponto + 1);
    }
    if (partes.radical.isEmpty() || partes.radical == u"." || partes.radical == u"..")
        partes.radical = QStringLiteral("export");
    if (partes.extensao.isEmpty())
        partes.extensao = QStringLiteral("csv");
    return partes;
}

} // namespace

QString exportCsv(const QString &filename, const QString &content, const RevealFile &reveal)
{
    const QString downloads = downloadsFolder();
    if (downloads.isEmpty())
        throw BareError(QStringLiteral("Não foi possível localizar a pasta Downloads: "
                                       "o sistema não informa a pasta Downloads deste usuário"));
    const QDir pasta(downloads);
    pasta.mkpath(QStringLiteral(".")); // a failure shows when the file is written

    // A NUL would cut the name the file system sees short of the one answered.
    if (filename.contains(QChar(0)))
        throw BareError(QStringLiteral("Falha ao salvar o arquivo: nome de arquivo inválido."));
    QString nome = nomeSimples(filename);
    if (nome.isEmpty() || nome == u"." || nome == u"..") {
        const NomePartido padrao = partirNome(QString());
        nome = padrao.radical + QLatin1Char('.') + padrao.extensao;
    }
    const NomePartido partes = partirNome(nome);

    QByteArray dados("\xEF\xBB\xBF");
    dados.append(content.toUtf8());

    for (int n = 0; n <= kMaxNumerados; ++n) {
        const QString alvo =
            n == 0 ? pasta.filePath(nome)
                   : pasta.filePath(QStringLiteral("%1 (%2).%3").arg(partes.radical).arg(n).arg(partes.extensao));
        if (QFileInfo::exists(alvo))
            continue;
        QFile arquivo(alvo);
        // NewOnly: a file created by someone else in the meantime is never replaced.
        if (!arquivo.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (QFileInfo::exists(alvo))
                continue;
            throw BareError(QStringLiteral("Falha ao salvar o arquivo: ") + arquivo.errorString());
        }
        if (arquivo.write(dados) != dados.size() || !arquivo.flush()) {
            const QString motivo = arquivo.errorString();
            arquivo.close();
            arquivo.remove();
            throw BareError(QStringLiteral("Falha ao salvar o arquivo: ") + motivo);
        }
        arquivo.close();
        const QString caminho = QDir::toNativeSeparators(QFileInfo(alvo).absoluteFilePath());
        if (reveal)
            reveal(caminho);
        return caminho;
    }
    throw BareError(QStringLiteral("Falha ao salvar o arquivo: já existem \"%1\" e as versões numeradas de 1 a %2")
                        .arg(nome)
                        .arg(kMaxNumerados));
}

std::optional<QString> prepareBackupPath(const QString &date)
{
    // The date only names the copy: anything but a real calendar date "AAAA-MM-DD" (a text
    // that would lead out of the folder, an empty one, a newline, a NUL) is refused before
    // anything is touched.
    if (date.size() != 10 ||
        QDate::fromString(date, QStringLiteral("yyyy-MM-dd")).toString(QStringLiteral("yyyy-MM-dd")) != date)
        throw BareError(QStringLiteral("Data de backup inválida: ") + date);
    const QString dados = appDataFolder();
    if (dados.isEmpty())
        throw BareError(QStringLiteral("Não foi possível resolver o diretório de dados: "
                                       "o sistema não informa a pasta de dados deste usuário"));

    const QString pastaBackups = QDir(dados).filePath(QStringLiteral("backups"));
    const std::filesystem::path pasta = nativePath(pastaBackups);
    std::error_code erro;
    std::filesystem::create_directories(pasta, erro);
    if (erro || !std::filesystem::is_directory(pasta, erro))
        throw BareError(
            QStringLiteral("Falha ao criar pasta de backups: ") +
            QString::fromLocal8Bit(erro ? erro.message() : std::make_error_code(std::errc::not_a_directory).message()));

    const QString alvo = QDir(pastaBackups).filePath(QStringLiteral("pdv-") + date + QStringLiteral(".db"));
    std::error_code erroAlvo;
    if (std::filesystem::exists(nativePath(alvo), erroAlvo))
        return std::nullopt;

    // Oldest copies first: the date in the name sorts them. A folder that cannot be
    // listed (to the end) is not pruned at all.
    std::vector<std::pair<QByteArray, std::filesystem::path>> copias;
    std::error_code erroLista;
    for (std::filesystem::directory_iterator it(pasta, erroLista), fim; !erroLista && it != fim;
         it.increment(erroLista)) {
        const auto nome = fileNameText(it->path().filename());
        if (nome && nome->startsWith(QStringLiteral("pdv-")) && nome->endsWith(QStringLiteral(".db")))
            copias.emplace_back(nome->toUtf8(), it->path());
    }
    if (erroLista)
        copias.clear();
    std::sort(copias.begin(), copias.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    const qsizetype excesso = qsizetype(copias.size()) - BACKUPS_ANTERIORES_MANTIDOS;
    for (qsizetype i = 0; i < excesso; ++i) {
        std::error_code ignorado;
        std::filesystem::remove(copias[size_t(i)].second, ignorado);
    }

    if (!QStringView(alvo).isValidUtf16() || alvo.contains(QChar::ReplacementCharacter))
        throw BareError(QStringLiteral("Caminho de backup inválido (não-UTF8)."));
    return QDir::toNativeSeparators(alvo);
}

} // namespace pdv
