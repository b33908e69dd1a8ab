#pragma once

#include "core/domain/Caixa.h"

#include <optional>
#include <vector>

namespace pdv {

// Registers, their shifts and cash movements. One statement per operation (none for the
// grouped reads of an empty id list).
class CaixaRepository {
public:
    std::vector<Caixa> getCaixas() const;
    // The register's open shift (the latest opened, should there be several).
    std::optional<AberturaCaixa> getAberturaAtiva(qint64 caixaId) const;
    std::optional<AberturaCaixa> getAberturaPorId(qint64 aberturaId) const;
    qint64 abrirCaixa(qint64 caixaId, Cents valorAbertura, const std::optional<QString> &observacao,
                      const std::optional<QString> &abertoPor) const;
    void fecharCaixa(qint64 aberturaId, Cents valorFechamento, const std::optional<QString> &fechadoPor,
                     const std::optional<QString> &motivoDiferenca = std::nullopt) const;
    qint64 registrarMovimento(const NovoMovimento &movimento) const;
    // Oldest first.
    std::vector<MovimentoCaixa> getMovimentos(qint64 aberturaId) const;
    // Newest first; the bounds (inclusive) apply only when both are given and non-empty.
    std::vector<AberturaCaixa> getAberturas(qint64 caixaId, const std::optional<QString> &inicio = std::nullopt,
                                            const std::optional<QString> &fim = std::nullopt) const;
    std::vector<MovimentoAgregado> getMovimentosAgregados(const std::vector<qint64> &aberturaIds) const;
    std::vector<FaturamentoAbertura> getFaturamentoPorAbertura(const std::vector<qint64> &aberturaIds) const;
    std::vector<PagamentoFormaAbertura> getPagamentosPorFormaPorAbertura(const std::vector<qint64> &aberturaIds) const;
    std::vector<ValesEmitidosAbertura> getValesEmitidosPorAbertura(const std::vector<qint64> &aberturaIds) const;
    // What the shifts' returns paid back, by refund form.
    std::vector<ReembolsoAbertura> getReembolsosPorAbertura(const std::vector<qint64> &aberturaIds) const;
};

} // namespace pdv
