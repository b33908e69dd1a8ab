#pragma once

#include "core/Money.h"

#include <QtCore/QString>

#include <optional>

namespace pdv {

namespace StatusAbertura {
inline const QString aberto = QStringLiteral("aberto");
inline const QString fechado = QStringLiteral("fechado");
} // namespace StatusAbertura

// A shift's status as the screens and exports name it: "Aberto", "Fechado"; an unknown
// code as stored.
inline QString rotuloStatusAbertura(const QString &status)
{
    if (status == StatusAbertura::aberto)
        return QStringLiteral("Aberto");
    if (status == StatusAbertura::fechado)
        return QStringLiteral("Fechado");
    return status;
}

namespace TipoMovimento {
inline const QString sangria = QStringLiteral("sangria");
inline const QString reforco = QStringLiteral("reforco");
inline const QString venda = QStringLiteral("venda");
inline const QString cancelamento = QStringLiteral("cancelamento");
inline const QString devolucao = QStringLiteral("devolucao"); // cash paid back for returned units
} // namespace TipoMovimento

// A movement kind as the cash screens name it (their badges put it in capitals), with the
// accents its stored code leaves out; an unknown code as stored.
inline QString rotuloTipoMovimento(const QString &tipo)
{
    if (tipo == TipoMovimento::sangria)
        return QStringLiteral("Sangria");
    if (tipo == TipoMovimento::reforco)
        return QStringLiteral("Reforço");
    if (tipo == TipoMovimento::venda)
        return QStringLiteral("Venda");
    if (tipo == TipoMovimento::cancelamento)
        return QStringLiteral("Cancelamento");
    if (tipo == TipoMovimento::devolucao)
        return QStringLiteral("Devolução");
    return tipo;
}

// One row of `caixas`.
struct Caixa {
    qint64 id = 0;
    QString nome;
    bool ativo = true;
    QString created_at;
};

// One row of `aberturas_caixa`: a shift of a register.
struct AberturaCaixa {
    qint64 id = 0;
    qint64 caixa_id = 0;
    Cents valor_abertura = 0;
    std::optional<Cents> valor_fechamento;
    QString data_abertura;
    std::optional<QString> data_fechamento;
    QString status;
    std::optional<QString> observacao;
    std::optional<QString> aberto_por;
    std::optional<QString> fechado_por;
    std::optional<QString> motivo_diferenca; // why the count did not match (above the tolerance)
};

// One row of `movimentos_caixa`; valor is signed (withdrawals, cancellations and returns negative).
struct MovimentoCaixa {
    qint64 id = 0;
    qint64 caixa_id = 0;
    qint64 abertura_id = 0;
    QString tipo;
    Cents valor = 0;
    std::optional<QString> usuario;
    std::optional<QString> observacao;
    QString data_hora;
};

struct NovoMovimento {
    qint64 caixa_id = 0;
    qint64 abertura_id = 0;
    QString tipo;
    Cents valor = 0;
    std::optional<QString> usuario;
    std::optional<QString> observacao;
};

// Grouped rows of the shift history reads.
struct MovimentoAgregado {
    qint64 abertura_id = 0;
    QString tipo;
    std::optional<Cents> total;
};

struct FaturamentoAbertura {
    qint64 abertura_id = 0;
    std::optional<Cents> faturamento;
    std::optional<qint64> qtd_vendas;
};

// The store credits issued by a shift's returns.
struct ValesEmitidosAbertura {
    qint64 abertura_id = 0;
    std::optional<Cents> total;
};

// What a shift's returns paid back in one refund form (`devolucoes.forma_reembolso`).
struct ReembolsoAbertura {
    qint64 abertura_id = 0;
    QString forma_reembolso;
    std::optional<Cents> total;
};

struct PagamentoFormaAbertura {
    qint64 abertura_id = 0;
    QString forma_pagamento;
    std::optional<Cents> total;
};

} // namespace pdv
