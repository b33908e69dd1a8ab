#include "core/domain/TextoCsv.h"

#include "core/Failure.h"
#include "core/text/Windows1252.h"

#include <QtCore/QStringDecoder>

#include <algorithm>

namespace pdv {

namespace {

const QString &naoEhTexto()
{
    static const QString frase = QStringLiteral("O arquivo não parece ser um texto delimitado (CSV ou TXT).");
    return frase;
}

void recusarSeNaoForTexto(const QByteArray &bytes)
{
    // UTF-16 keeps a NUL beside every plain letter; with its mark and no plain letter at
    // all it has none, and the mark alone tells it apart from a spreadsheet's text.
    if (bytes.contains('\0') || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        throw RuleError(naoEhTexto());
}

[[noreturn]] void recusarUtf8Misturado()
{
    throw RuleError(QStringLiteral("O arquivo começa marcado como UTF-8, mas tem trechos em outra codificação. "
                                   "No Excel, use \"Salvar como\" → \"CSV UTF-8 (delimitado por vírgulas)\" e "
                                   "importe de novo."));
}

// Where a stretch that should end at `fim` ends between two UTF-8 characters: before the
// byte that starts the character `fim` falls in (a character is at most four bytes). So
// every stretch decodes on its own as the whole would, errors included.
qsizetype fimDeTrechoUtf8(const QByteArray &bytes, qsizetype fim)
{
    if (fim >= bytes.size())
        return bytes.size();
    qsizetype corte = fim;
    while (corte > fim - 3 && (uchar(bytes[corte]) & 0xC0) == 0x80)
        --corte;
    return corte;
}

// A stretch of UTF-8 decoded on its own. Only the file's first stretch takes off a leading
// byte-order mark, as decoding the whole would.
QString decodificarTrechoUtf8(QByteArrayView trecho, bool primeiro, bool &erro)
{
    QStringDecoder utf8(QStringDecoder::Utf8, primeiro ? QStringDecoder::Flag::Stateless
                                                       : QStringDecoder::Flag::Stateless |
                                                             QStringDecoder::Flag::ConvertInitialBom);
    QString texto = utf8(trecho);
    erro = erro || utf8.hasError();
    return texto;
}

} // namespace

TextoCsv lerTextoCsv(const QByteArray &bytes)
{
    recusarSeNaoForTexto(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8(bytes);
    if (!utf8.hasError())
        return {std::move(texto), CodificacaoCsv::Utf8};
    if (bytes.startsWith("\xEF\xBB\xBF"))
        recusarUtf8Misturado();
    return {decodificarWindows1252(bytes), CodificacaoCsv::Windows1252};
}

BytesCsv verificarBytesCsv(QByteArray bytes)
{
    recusarSeNaoForTexto(bytes);
    // Decoded a stretch at a time and let go: only whether it is UTF-8 is kept.
    bool erro = false;
    constexpr qsizetype kTrecho = 1024 * 1024;
    for (qsizetype inicio = 0; inicio < bytes.size() && !erro;) {
        const qsizetype fim = fimDeTrechoUtf8(bytes, inicio + kTrecho);
        decodificarTrechoUtf8(QByteArrayView(bytes).sliced(inicio, fim - inicio), inicio == 0, erro);
        inicio = fim;
    }
    if (!erro)
        return {std::move(bytes), CodificacaoCsv::Utf8};
    if (bytes.startsWith("\xEF\xBB\xBF"))
        recusarUtf8Misturado();
    return {std::move(bytes), CodificacaoCsv::Windows1252};
}

TrechosTextoCsv::TrechosTextoCsv(const BytesCsv &arquivo, qsizetype tamanhoTrecho)
    : m_arquivo(arquivo), m_tamanhoTrecho(std::max<qsizetype>(tamanhoTrecho, 4))
{
}

bool TrechosTextoCsv::proximo(QString &trecho)
{
    const QByteArray &bytes = m_arquivo.bytes;
    if (m_inicio >= bytes.size())
        return false;
    const QByteArrayView resto = QByteArrayView(bytes).sliced(m_inicio);
    qsizetype fim = 0;
    if (m_arquivo.codificacao == CodificacaoCsv::Windows1252) {
        fim = std::min(bytes.size(), m_inicio + m_tamanhoTrecho);
        trecho = decodificarWindows1252(resto.first(fim - m_inicio));
    } else {
        fim = fimDeTrechoUtf8(bytes, m_inicio + m_tamanhoTrecho);
        bool erro = false;
        trecho = decodificarTrechoUtf8(resto.first(fim - m_inicio), m_inicio == 0, erro);
    }
    m_inicio = fim;
    return true;
}

QString avisoDaCodificacao(CodificacaoCsv codificacao)
{
    return codificacao == CodificacaoCsv::Windows1252 ? QStringLiteral("Arquivo lido como Windows-1252.") : QString();
}

} // namespace pdv
