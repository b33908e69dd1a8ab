#pragma once

#include "core/Money.h"

#include <QtCore/QString>

#include <array>
#include <optional>
#include <vector>

namespace pdv {

// How a return is paid back: cash from the open shift's drawer, a store credit
// (vale-troca), or a reversal on the card or PIX done outside the program and only
// recorded here. Stored as text in `devolucoes.forma_reembolso`.
enum class FormaReembolso { Dinheiro, ValeTroca, Estorno };

struct DadosFormaReembolso {
    FormaReembolso forma;
    QString codigo;
    QString label;
};

extern const std::array<DadosFormaReembolso, 3> FORMAS_REEMBOLSO;

const DadosFormaReembolso &dadosReembolso(FormaReembolso forma);
QString codigoReembolso(FormaReembolso forma);
std::optional<FormaReembolso> reembolsoDeCodigo(const QString &codigo);

// One line of a return as asked: the sale line, the units coming back and whether they
// go back to stock (off for a damaged piece).
struct ItemDevolucaoPedido {
    qint64 item_venda_id = 0;
    qint64 quantidade = 0;
    bool volta_estoque = true;
};

// One row of `devolucoes`.
struct Devolucao {
    qint64 id = 0;
    qint64 venda_id = 0;
    std::optional<qint64> caixa_id;
    std::optional<qint64> abertura_id;
    QString data_hora;
    QString motivo;
    Cents valor_total = 0;
    QString forma_reembolso;
    Cents valor_reembolso = 0;
    std::optional<QString> operador;
};

// One row of `itens_devolucao`.
struct ItemDevolucao {
    qint64 id = 0;
    qint64 devolucao_id = 0;
    qint64 item_venda_id = 0;
    qint64 produto_id = 0;
    qint64 quantidade = 0;
    Cents valor = 0;
    bool volta_estoque = true;
};

// The units of one line a return brought back, as the reports list them: the product's
// name (empty when the product row is gone) and how many.
struct UnidadesDevolvidas {
    qint64 devolucao_id = 0;
    QString nome;
    qint64 quantidade = 0;
};

// One row of `vales_troca`: a store credit, its balance and its last valid day (a local
// date, YYYY-MM-DD).
struct ValeTroca {
    qint64 id = 0;
    QString codigo;
    Cents valor = 0;
    Cents saldo = 0;
    std::optional<qint64> cliente_id;
    std::optional<qint64> devolucao_id;
    QString data_emissao;
    QString validade;
};

// A store credit's code: eight characters from an alphabet without the ones a person
// mixes up when reading a slip aloud (0/O, 1/I/L, 5/S, 2/Z, 8/B), drawn at random; the
// service draws again on the rare clash with an existing code.
inline constexpr int TAMANHO_CODIGO_VALE = 8;
QString novoCodigoVale();
// A typed or scanned code as stored: upper case, without spaces or dashes.
QString normalizarCodigoVale(const QString &digitado);
// Days a new store credit is accepted, unless the shop sets another number.
inline constexpr int VALIDADE_VALE_PADRAO_DIAS = 90;

// A sale line as a return sees it: what was sold, what already came back, and what the
// line is worth in what the customer paid (ValorDevolucao).
struct LinhaDevolvivel {
    qint64 item_venda_id = 0;
    qint64 produto_id = 0;
    QString nome;
    qint64 vendidas = 0;
    qint64 devolvidas = 0;
    Cents valorLinha = 0;

    qint64 restantes() const { return vendidas - devolvidas; }
};

} // namespace pdv
