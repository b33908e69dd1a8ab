#include "core/domain/FormasPagamento.h"

namespace pdv {

const std::array<FormaPagamento, 4> FORMAS_PAGAMENTO = {{
    {QStringLiteral("dinheiro"), QStringLiteral("Dinheiro"), QStringLiteral("F1")},
    {QStringLiteral("cartao_debito"), QStringLiteral("Débito"), QStringLiteral("F2")},
    {QStringLiteral("cartao_credito"), QStringLiteral("Crédito"), QStringLiteral("F3")},
    {QStringLiteral("pix"), QStringLiteral("PIX"), QStringLiteral("F4")},
}};

std::optional<qsizetype> indiceFormaPagamento(const QString &id)
{
    for (size_t i = 0; i < FORMAS_PAGAMENTO.size(); ++i) {
        if (FORMAS_PAGAMENTO[i].id == id)
            return qsizetype(i);
    }
    return std::nullopt;
}

} // namespace pdv
