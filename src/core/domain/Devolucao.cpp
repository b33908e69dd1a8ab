/*
 * Maps refund methods to their stored codes and labels through one table, and creates and
 * normalizes store credit codes. A new code is drawn without checking whether it is already taken,
 * so uniqueness is up to the caller.
 */
#include "core/domain/Devolucao.h"

#include <QtCore/QRandomGenerator>

#include <iterator>

namespace pdv {

const std::array<DadosFormaReembolso, 3> FORMAS_REEMBOLSO = {{
    {FormaReembolso::Dinheiro, QStringLiteral("dinheiro"), QStringLiteral("Dinheiro")},
    {FormaReembolso::ValeTroca, QStringLiteral("vale_troca"), QStringLiteral("Vale-troca")},
    {FormaReembolso::Estorno, QStringLiteral("estorno"), QStringLiteral("Estorno no cartão/PIX")},
}};

const DadosFormaReembolso &dadosReembolso(FormaReembolso forma)
{
    for (const DadosFormaReembolso &dados : FORMAS_REEMBOLSO) {
        if (dados.forma == forma)
            return dados;
    }
    Q_UNREACHABLE();
}

QString codigoReembolso(FormaReembolso forma)
{
    return dadosReembolso(forma).codigo;
}

std::optional<FormaReembolso> reembolsoDeCodigo(const QString &codigo)
{
    for (const DadosFormaReembolso &dados : FORMAS_REEMBOLSO) {
        if (dados.codigo == codigo)
            return dados.forma;
    }
    // The comparison is exact, so a code in another letter case also ends here.
    return std::nullopt;
}

namespace {

constexpr char16_t kAlfabetoVale[] = u"34679ACDEFGHJKMNPQRTUVWXY";

} // namespace

QString novoCodigoVale()
{
    // std::size counts the terminating null too; without the subtraction a code could contain a
    // null character.
    constexpr int tamanhoAlfabeto = int(std::size(kAlfabetoVale)) - 1;
    QString codigo;
    codigo.reserve(TAMANHO_CODIGO_VALE);
    for (int i = 0; i < TAMANHO_CODIGO_VALE; ++i)
        codigo.append(QChar(kAlfabetoVale[QRandomGenerator::system()->bounded(tamanhoAlfabeto)]));
    return codigo;
}

// Turns "ab3-4 cd" into "AB34CD". Neither the length nor the alphabet is checked, so the result
// may match no code.
QString normalizarCodigoVale(const QString &digitado)
{
    QString codigo;
    for (const QChar c : digitado) {
        if (!c.isSpace() && c != u'-')
            codigo.append(c.toUpper());
    }
    return codigo;
}

} // namespace pdv
