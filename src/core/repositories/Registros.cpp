/*
 * Converts database rows into domain records, one function per record type, and builds placeholder
 * lists for SQL. Columns are read by name, so their order in a SELECT does not matter, but the
 * names and aliases must match those used here. Columns read through the opt accessors land in
 * optional fields, and the ones only some queries select are tested with has first. The converters
 * keep no state and do not touch the database, so repositories can hand them to mapearLinhas and
 * primeiraLinha.
 */
#include "core/repositories/Registros.h"

namespace pdv {

namespace {

// Reads an integer flag column: 0 is false and every other value is true.
bool verdade(const SqlRow &linha, QStringView coluna)
{
    return linha.integer(coluna) != 0;
}

} // namespace

Produto produtoDeLinha(const SqlRow &l)
{
    Produto p;
    p.id = l.integer(u"id");
    p.nome = l.text(u"nome");
    p.sku = l.text(u"sku");
    p.codigo_barras = l.optText(u"codigo_barras");
    p.categoria = l.optText(u"categoria");
    p.preco_venda = l.integer(u"preco_venda");
    p.custo = l.integer(u"custo");
    p.estoque_atual = l.integer(u"estoque_atual");
    p.ativo = verdade(l, u"ativo");
    p.descricao = l.optText(u"descricao");
    p.cor = l.optText(u"cor");
    p.material = l.optText(u"material");
    p.created_at = l.text(u"created_at");
    p.updated_at = l.text(u"updated_at");
    return p;
}

Categoria categoriaDeLinha(const SqlRow &l)
{
    // Filled by position, so the values must follow the declaration order of the record's fields.
    // Swapping two fields of the same type would still compile and mix up the data.
    return {l.integer(u"id"), l.text(u"nome"), verdade(l, u"ativo"), l.text(u"created_at")};
}

// Serves both the plain SELECT * queries and the one joined with produtos. The terms of the
// promotion are optional columns, read without regard to tipo.
Promocao promocaoDeLinha(const SqlRow &l)
{
    Promocao p;
    p.id = l.integer(u"id");
    p.produto_id = l.integer(u"produto_id");
    p.tipo = l.text(u"tipo");
    p.ativo = verdade(l, u"ativo");
    p.valor_cents = l.optInteger(u"valor_cents");
    p.leve_qtd = l.optInteger(u"leve_qtd");
    p.pague_qtd = l.optInteger(u"pague_qtd");
    p.desconto_pct = l.optInteger(u"desconto_pct");
    p.created_at = l.text(u"created_at");
    p.updated_at = l.text(u"updated_at");
    // Only the joined list selects these two aliases. The has tests let rows from the other
    // queries through with the product fields left at their defaults.
    if (l.has(u"produto_nome"))
        p.produto_nome = l.optText(u"produto_nome");
    if (l.has(u"produto_preco_venda"))
        p.produto_preco_venda = l.optInteger(u"produto_preco_venda");
    return p;
}

// Serves rows straight from vendas as well as the list queries, which add the customer's name and
// the unit counts.
Venda vendaDeLinha(const SqlRow &l)
{
    Venda v;
    v.id = l.integer(u"id");
    v.caixa_id = l.integer(u"caixa_id");
    v.abertura_id = l.integer(u"abertura_id");
    v.cliente_id = l.optInteger(u"cliente_id");
    v.subtotal = l.integer(u"subtotal");
    v.desconto_total = l.integer(u"desconto_total");
    v.total_final = l.integer(u"total_final");
    v.data_hora = l.text(u"data_hora");
    v.status = l.text(u"status");
    v.operador = l.optText(u"operador");
    v.valor_recebido = l.optInteger(u"valor_recebido");
    if (l.has(u"cliente_nome"))
        v.cliente_nome = l.optText(u"cliente_nome");
    // A sale counts as returned once all its units came back: 3 sold and 3 returned gives true, 3
    // sold and 2 returned gives false. The test for more than zero keeps a sale without units, 0
    // of 0, from reading as returned. A query that selects unidades_devolvidas must select
    // unidades_vendidas too, since only the first is tested for.
    if (l.has(u"unidades_devolvidas"))
        v.devolvida = l.integer(u"unidades_devolvidas") > 0 &&
                      l.integer(u"unidades_devolvidas") >= l.integer(u"unidades_vendidas");
    return v;
}

// Filled by position; five of the seven values after the two leading ids are plain integers, so a
// field added or moved in the record needs the same change here.
ItemVenda itemVendaDeLinha(const SqlRow &l)
{
    return {l.integer(u"id"),         l.integer(u"venda_id"),       l.integer(u"produto_id"),
            l.integer(u"quantidade"), l.integer(u"preco_unitario"), l.integer(u"desconto_item"),
            l.integer(u"subtotal")};
}

PagamentoVenda pagamentoVendaDeLinha(const SqlRow &l)
{
    // A payment with no instalment count stored reads as a single instalment.
    return {l.integer(u"id"), l.integer(u"venda_id"), l.text(u"forma_pagamento"), l.integer(u"valor"),
            int(l.optInteger(u"parcelas").value_or(1))};
}

Caixa caixaDeLinha(const SqlRow &l)
{
    return {l.integer(u"id"), l.text(u"nome"), verdade(l, u"ativo"), l.text(u"created_at")};
}

// The closing amount, date and user are optional, so a shift that has not been closed can be read
// without them.
AberturaCaixa aberturaDeLinha(const SqlRow &l)
{
    AberturaCaixa a;
    a.id = l.integer(u"id");
    a.caixa_id = l.integer(u"caixa_id");
    a.valor_abertura = l.integer(u"valor_abertura");
    a.valor_fechamento = l.optInteger(u"valor_fechamento");
    a.data_abertura = l.text(u"data_abertura");
    a.data_fechamento = l.optText(u"data_fechamento");
    a.status = l.text(u"status");
    a.observacao = l.optText(u"observacao");
    a.aberto_por = l.optText(u"aberto_por");
    a.fechado_por = l.optText(u"fechado_por");
    a.motivo_diferenca = l.optText(u"motivo_diferenca");
    return a;
}

// The sign of valor is kept as stored: cancelling a sale paid in cash records a negative movement.
MovimentoCaixa movimentoDeLinha(const SqlRow &l)
{
    MovimentoCaixa m;
    m.id = l.integer(u"id");
    m.caixa_id = l.integer(u"caixa_id");
    m.abertura_id = l.integer(u"abertura_id");
    m.tipo = l.text(u"tipo");
    m.valor = l.integer(u"valor");
    m.usuario = l.optText(u"usuario");
    m.observacao = l.optText(u"observacao");
    m.data_hora = l.text(u"data_hora");
    return m;
}

Cliente clienteDeLinha(const SqlRow &l)
{
    Cliente c;
    c.id = l.integer(u"id");
    c.nome = l.text(u"nome");
    c.telefone = l.optText(u"telefone");
    c.email = l.optText(u"email");
    c.observacoes = l.optText(u"observacoes");
    c.created_at = l.text(u"created_at");
    c.updated_at = l.text(u"updated_at");
    return c;
}

// Leaves pin_hash and pin_salt out even when the row holds them, so the PIN material does not
// travel with the record. Both flags are true only for exactly 1, a stricter test than the one
// verdade makes.
Usuario usuarioDeLinha(const SqlRow &l)
{
    Usuario u;
    u.id = l.integer(u"id");
    u.nome = l.text(u"nome");
    u.is_admin = l.integer(u"is_admin") == 1;
    u.ativo = l.integer(u"ativo") == 1;
    u.created_at = l.text(u"created_at");
    u.updated_at = l.text(u"updated_at");
    return u;
}

// Unlike a sale, a return may have no register and no shift, so both ids are optional here.
Devolucao devolucaoDeLinha(const SqlRow &l)
{
    Devolucao d;
    d.id = l.integer(u"id");
    d.venda_id = l.integer(u"venda_id");
    d.caixa_id = l.optInteger(u"caixa_id");
    d.abertura_id = l.optInteger(u"abertura_id");
    d.data_hora = l.text(u"data_hora");
    d.motivo = l.text(u"motivo");
    d.valor_total = l.integer(u"valor_total");
    d.forma_reembolso = l.text(u"forma_reembolso");
    d.valor_reembolso = l.integer(u"valor_reembolso");
    d.operador = l.optText(u"operador");
    return d;
}

ItemDevolucao itemDevolucaoDeLinha(const SqlRow &l)
{
    return {l.integer(u"id"),         l.integer(u"devolucao_id"), l.integer(u"item_venda_id"), l.integer(u"produto_id"),
            l.integer(u"quantidade"), l.integer(u"valor"),        verdade(l, u"volta_estoque")};
}

// Carries both the amount issued and the balance left; customer and originating return are
// optional.
ValeTroca valeTrocaDeLinha(const SqlRow &l)
{
    ValeTroca v;
    v.id = l.integer(u"id");
    v.codigo = l.text(u"codigo");
    v.valor = l.integer(u"valor");
    v.saldo = l.integer(u"saldo");
    v.cliente_id = l.optInteger(u"cliente_id");
    v.devolucao_id = l.optInteger(u"devolucao_id");
    v.data_emissao = l.text(u"data_emissao");
    v.validade = l.text(u"validade");
    return v;
}

// Joining puts separators only between marks: 3 gives "?, ?, ?", 1 gives "?" and 0 gives an empty
// string. The caller must bind exactly as many values as it asked for.
QString marcadores(qsizetype quantidade)
{
    QStringList partes;
    partes.reserve(quantidade);
    for (qsizetype i = 0; i < quantidade; ++i)
        partes.append(QStringLiteral("?"));
    return partes.join(QStringLiteral(", "));
}

} // namespace pdv
