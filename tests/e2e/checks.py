"""What the day must have left behind: the database, the receipts, the exported files."""

import glob
import os
import re
import sqlite3

from atspi_driver import StepFailed

DATA = ".local/share/br.com.lumivend.pdv"


def expect(got, want, what):
    if got != want:
        raise StepFailed(f"{what}: {got!r}, esperado {want!r}")


def check_all(d):
    check_database(d)
    check_receipts(d)
    check_exports(d)


def check_database(d):
    db = sqlite3.connect(f"file:{os.path.join(d.home, DATA, 'pdv_orvalina.db')}?mode=ro", uri=True)
    q = lambda sql: db.execute(sql).fetchall()  # noqa: E731
    expect(q("PRAGMA integrity_check"), [("ok",)], "integrity_check")
    expect(q("PRAGMA foreign_key_check"), [], "foreign_key_check")

    expect(q("SELECT id, subtotal, desconto_total, total_final, status, cliente_id IS NOT NULL, operador"
             " FROM vendas ORDER BY id"),
           [(1, 2780, 0, 2780, "concluida", 0, "João Operador"),
            (2, 2440, 51, 2389, "concluida", 1, "João Operador"),      # promotion: 4,50 -> 3,99
            (3, 5490, 549, 4941, "concluida", 1, "João Operador"),     # reward: 10 % of 54,90
            (4, 1580, 180, 1400, "concluida", 1, "João Operador"),     # seasonal discount 1,80
            (5, 80, 0, 80, "cancelada", 1, "João Operador"),
            (6, 1990, 0, 1990, "concluida", 0, "Dona Rosa")], "vendas")      # the exchange
    expect(q("SELECT p.forma_pagamento, SUM(p.valor) FROM pagamentos_venda p JOIN vendas v ON v.id = p.venda_id"
             " WHERE v.status = 'concluida' GROUP BY 1 ORDER BY 1"),
           [("cartao_credito", 4941), ("cartao_debito", 1400), ("dinheiro", 3780), ("pix", 2589),
            ("vale_troca", 790)],
           "totais por forma")
    expect(q("SELECT valor_recebido FROM vendas WHERE id = 1"), [(5000,)], "dinheiro recebido na venda 1")

    expect(q("SELECT tipo, valor, observacao FROM movimentos_caixa ORDER BY id"),
           [("venda", 2780, "Venda #1"), ("venda", 1000, "Venda #2"), ("venda", 80, "Venda #5"),
            ("reforco", 5000, "Troco extra"), ("sangria", -3000, "Depósito no banco"),
            ("cancelamento", -80, "Cancelamento Venda #5: Cliente desistiu")], "movimentos do caixa")
    abertura, contado, status = q("SELECT valor_abertura, valor_fechamento, status FROM aberturas_caixa"
                                  " ORDER BY id")[0]
    esperado = abertura + q("SELECT SUM(valor) FROM movimentos_caixa")[0][0]
    expect((abertura, esperado, contado, contado - esperado, status),
           (10000, 15780, 15775, -5, "fechado"), "caixa: abertura, esperado, contado, diferença")

    expect(q("SELECT sku, estoque_atual FROM produtos ORDER BY sku"),
           [("AGU-01", 48), ("BOT-01", 500), ("LIN-01", 99), ("TEC-01", 37), ("TES-01", 9)],
           "estoque depois do dia")

    # The exchange: the needle of sale 1 back to stock, its R$ 7,90 as a credit used up by sale 6.
    expect(q("SELECT venda_id, valor_total, forma_reembolso, valor_reembolso, abertura_id FROM devolucoes"),
           [(1, 790, "vale_troca", 790, 2)], "devolução")
    d.codigo_vale = q("SELECT codigo FROM vales_troca")[0][0]
    expect(q("SELECT v.valor, v.saldo, u.venda_id, u.valor FROM vales_troca v JOIN usos_vale_troca u"
             " ON u.vale_id = v.id"), [(790, 0, 6, 790)], "vale-troca e seu uso")

    expect(q("SELECT cliente_id, venda_id, desconto_aplicado FROM fidelidade_resgates"), [(1, 3, 549)],
           "resgates do clube")
    # Stamps of the cycle that started with the redemption: only sale 4 (R$ 14,00) counts,
    # the cancelled sale 5 does not; one stamp of the two.
    gasto = q("SELECT COALESCE(SUM(total_final), 0) FROM vendas WHERE cliente_id = 1 AND status = 'concluida'"
              " AND data_hora > (SELECT MAX(data_hora) FROM fidelidade_resgates WHERE cliente_id = 1)")[0][0]
    expect((gasto, gasto // 1000), (1400, 1), "progresso da cliente (gasto, selos)")
    db.close()


def check_receipts(d):
    recibos = [d.recibo1, d.recibo2, d.recibo3, d.recibo4, d.recibo5, d.resumo, d.relatorio, d.devolucao, d.vale,
               d.recibo6]
    with open(os.path.join(d.out, "comprovantes.txt"), "w") as f:
        f.write("\n\n".join("\n".join(r) for r in recibos))

    cabecalho = ["       Armarinho da Rosa", "    CNPJ: 12.345.678/0001-95",
                 "  Rua do Comércio, 45 - Centro", "      Tel: (11) 3333-4444", ""]
    traco = "-" * 32
    esperado1 = cabecalho + [
        "         CUPOM DE VENDA", "     (documento nao fiscal)", traco,
        re.compile(r"^Venda #1 +\d\d/\d\d/\d{4}, \d\d:\d\d$"), traco,
        "Tecido tricoline", cols("  1 x R$ 19,90", "R$ 19,90"),
        "Agulha de mão", cols("  1 x R$ 7,90", "R$ 7,90"), traco,
        cols("TOTAL", "R$ 27,80"), "          <CODE128 1>", traco,
        "Pagamento:", cols("  Dinheiro", "R$ 27,80"), cols("  Dinheiro recebido", "R$ 50,00"),
        cols("  Troco", "R$ 22,20"), "", "   Obrigado pela preferência!", "", "", "", "<CORTE>"]
    compare_lines(d.recibo1, esperado1, "comprovante da venda 1")

    contains(d.recibo2, [cols("  1 x R$ 4,50", "R$ 3,99"), cols("Subtotal", "R$ 24,40"),
                         cols("Desconto", "-R$ 0,51"), cols("TOTAL", "R$ 23,89"),
                         cols("  Dinheiro", "R$ 10,00"), cols("  PIX", "R$ 13,89"),
                         "      CLUBE DE FIDELIDADE", "        Maria Aparecida", "         2 de 2 selo(s)"],
             "comprovante da venda 2")
    contains(d.recibo3, [cols("Desconto", "-R$ 5,49"), cols("TOTAL", "R$ 49,41"),
                         cols("  Cartão Crédito", "R$ 49,41"), " Premio resgatado nesta compra!",
                         "    Nova contagem iniciada.", "         0 de 2 selo(s)"], "comprovante da venda 3")
    contains(d.recibo4, [cols("  2 x R$ 7,90", "R$ 15,80"), cols("Desconto", "-R$ 1,80"),
                         cols("TOTAL", "R$ 14,00"), cols("  Cartão Débito", "R$ 14,00"),
                         "         1 de 2 selo(s)"], "comprovante da venda 4")
    contains(d.recibo5, [cols("TOTAL", "R$ 0,80"), cols("  Dinheiro", "R$ 0,80")], "comprovante da venda 5")
    contains(d.resumo, [center("RESUMO DE CAIXA"), cols("Total das formas", "R$ 115,10"),
                        cols("Faturamento liquido", "R$ 115,10"), cols("Diferenca", "R$ -0,05")],
             "resumo do caixa oferecido no fechamento")
    contains(d.relatorio, ["       RELATORIO DE CAIXA", cols("Qtd. vendas", "4"), cols("Faturamento liquido", "R$ 115,10"),
                           cols("Dinheiro", "R$ 37,80"), cols("PIX", "R$ 13,89"),
                           cols("Cartão Débito", "R$ 14,00"), cols("Cartão Crédito", "R$ 49,41"),
                           cols("Abertura", "R$ 100,00"), cols("Vendas dinheiro", "R$ 37,80"),
                           cols("Reforcos", "+R$ 50,00"), cols("Sangrias", "-R$ 30,00"),
                           cols("Esperado", "R$ 157,80"), cols("Contado", "R$ 157,75")],
             "relatório completo do caixa")
    if not any(re.fullmatch(r"\d\d:\d\d #5 \(CANC\) +R\$ 0,80", linha) for linha in d.relatorio):
        raise StepFailed("relatório completo sem a venda #5 cancelada")

    contains(d.devolucao, [center("COMPROVANTE DE DEVOLUCAO"), "Agulha de mão", cols("Vale-troca", d.codigo_vale)],
             "comprovante da devolução")
    contains(d.vale, [center("VALE-TROCA"), center(f"<CODE128 {d.codigo_vale}>"), cols("Valor", "R$ 7,90")],
             "vale-troca impresso")
    contains(d.recibo6, [cols("TOTAL", "R$ 19,90"), cols("  Vale-troca", "R$ 7,90"), cols("  PIX", "R$ 12,00")],
             "comprovante da venda 6, a troca")


def center(text):
    """A text centred on a 32-column line."""
    return " " * ((32 - len(text)) // 2) + text


def cols(left, right):
    """A left and a right text on one 32-column line."""
    return left + " " * (32 - len(left) - len(right)) + right


def compare_lines(got, want, what):
    for i, (g, w) in enumerate(zip(got, want)):
        ok = w.search(g) if isinstance(w, re.Pattern) else g == w
        if not ok:
            raise StepFailed(f"{what}, linha {i + 1}: {g!r}, esperado {w!r}\n" + "\n".join(got))
    expect(len(got), len(want), f"{what}: número de linhas")


def contains(got, wanted, what):
    for w in wanted:
        if w not in got:
            raise StepFailed(f"{what}: falta a linha {w!r}\n" + "\n".join(got))


def read_export(d, prefix):
    files = glob.glob(os.path.join(d.home, "Downloads", prefix + "-*.csv"))
    expect(len(files), 1, f"arquivos {prefix}-*.csv")
    raw = open(files[0], "rb").read()
    if not raw.startswith(b"\xef\xbb\xbf"):
        raise StepFailed(f"{files[0]} sem BOM")
    text = raw[3:].decode("utf-8")
    if "\n" in text.replace("\r\n", ""):
        raise StepFailed(f"{files[0]}: quebra de linha sem CR")
    return [row.split(";") for row in text.split("\r\n") if row]


def check_exports(d):
    hist = read_export(d, "historico-caixa")
    expect(len(hist), 2, "linhas do histórico exportado")
    row = dict(zip(hist[0], hist[1]))
    expect((row["Valor abertura"], row["Faturamento"], row["Dinheiro"], row["PIX"], row["Reforços"],
            row["Sangrias"], row["Saldo esperado"], row["Contado"], row["Diferença"]),
           ("100,00", "115,10", "37,80", "13,89", "50,00", "30,00", "157,80", "157,75", "-0,05"),
           "histórico exportado")

    produtos = read_export(d, "produtos")
    cab = produtos[0]
    por_sku = {r[cab.index("SKU")]: r for r in produtos[1:]}
    expect(sorted(por_sku), ["AGU-01", "BOT-01", "LIN-01", "TEC-01", "TES-01"], "SKUs exportados")
    tes = por_sku["TES-01"]
    expect((tes[cab.index("Nome")], tes[cab.index("Preço de venda")], tes[cab.index("Estoque")]),
           ("Tesoura de picotar", "54,90", "9"), "tesoura exportada")

    clientes = read_export(d, "clientes")
    expect(len(clientes), 2, "linhas de clientes exportadas")
    expect(clientes[1][clientes[0].index("Nome")], "Maria Aparecida", "cliente exportada")
