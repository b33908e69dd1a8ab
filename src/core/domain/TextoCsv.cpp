#include "core/domain/TextoCsv.h"

#include "core/Failure.h"
#include "core/text/Windows1252.h"

#include <QtCore/QStringDecoder>

namespace pdv {

namespace {

const QString &naoEhTexto()
{
    static const QString frase = QStringLiteral("O arquivo não parece ser um texto delimitado (CSV ou TXT).");
    return frase;
}

} // namespace

TextoCsv lerTextoCsv(const QByteArray &bytes)
{
    // UTF-16 keeps a NUL beside every plain letter; with its mark and no plain letter at
    // all it has none, and the mark alone tells it apart from a spreadsheet's text.
    if (bytes.contains('\0') || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        throw RuleError(naoEhTexto());
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8(bytes);
    if (!utf8.hasError())
        return {std::move(texto), CodificacaoCsv::Utf8};
    if (bytes.startsWith("\xEF\xBB\xBF"))
        throw RuleError(QStringLiteral("O arquivo começa marcado como UTF-8, mas tem trechos em outra codificação. "
                                       "No Excel, use \"Salvar como\" → \"CSV UTF-8 (delimitado por vírgulas)\" e "
                                       "importe de novo."));
    return {decodificarWindows1252(bytes), CodificacaoCsv::Windows1252};
}

QString avisoDaCodificacao(CodificacaoCsv codificacao)
{
    return codificacao == CodificacaoCsv::Windows1252 ? QStringLiteral("Arquivo lido como Windows-1252.") : QString();
}

} // namespace pdv
