"""A first day at the counter, end to end, through the real window only.

Starts the built pdv over an empty data folder, with a CUPS raw queue as the receipt
printer, and drives it with X key and mouse events as the shop owner and an operator
would. At the end it checks the database, every receipt the queue received and the
exported files. A failed step names itself and leaves a screenshot next to the log.

Run by CTest through run-day.sh (a private D-Bus session, the accessibility bus and
Xvfb); by hand: bash tests/e2e/run-day.sh build/src/app/pdv /tmp/e2e-out
"""

import csv
import io
import os
import re
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time
import traceback
from contextlib import contextmanager

import checks
from atspi_driver import StepFailed, Window, key, text_of, type_text
from raw_queue import RawQueue, render
from screenshot import save_png

APP, OUT = sys.argv[1], sys.argv[2]
FRAMEBUFFER = os.environ.get("PDV_E2E_FBDIR", "")
WIDTH = 32  # 58 mm paper


def ean13(body12):
    soma = sum(int(d) * (3 if i % 2 else 1) for i, d in enumerate(body12))
    return body12 + str((10 - soma % 10) % 10)


# name, SKU, barcode, category, price, cost, stock — prices as a spreadsheet writes them
PRODUTOS = [
    ("Linha de costura azul", "LIN-01", ean13("789100010001"), "Aviamentos", "4,50", "2,00", "100"),
    ("Agulha de mão", "AGU-01", ean13("789100010002"), "Aviamentos", "7,90", "3,10", "50"),
    ("Botão madrepérola", "BOT-01", ean13("789100010003"), "Botões", "0,80", "0,20", "500"),
    ("Tecido tricoline", "TEC-01", ean13("789100010004"), "Tecidos", "19,90", "9,00", "40"),
    ("Tesoura de picotar", "TES-01", ean13("789100010005"), "Ferramentas", "R$ 54,90", "30,00", "10"),
]
BARRAS = {p[1]: p[2] for p in PRODUTOS}


def catalogo_csv(path):
    """The catalogue as a spreadsheet saves it: BOM, ';' cells, comma decimals, CR LF."""
    linhas = ["Nome;SKU;Código de barras;Categoria;Preço de venda;Custo;Estoque"]
    linhas += [";".join(p) for p in PRODUTOS]
    with open(path, "wb") as f:
        f.write(b"\xef\xbb\xbf" + "\r\n".join(linhas).encode("utf-8") + b"\r\n")


class Day:
    def __init__(self):
        self.home = tempfile.mkdtemp(prefix="pdv-e2e-")
        self.out = OUT
        os.makedirs(OUT, exist_ok=True)
        self.queue = RawQueue(f"pdv_e2e_{os.getpid()}")
        env = dict(os.environ, HOME=self.home, TZ="America/Sao_Paulo", LANG="pt_BR.UTF-8",
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", XDG_RUNTIME_DIR=self.home + "/run")
        env.pop("QT_QPA_PLATFORM", None)
        os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
        for var in ("XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"):
            env.pop(var, None)
        self.log = open(os.path.join(OUT, "pdv.log"), "w")
        self.app = subprocess.Popen([APP], env=env, stdout=self.log, stderr=subprocess.STDOUT)
        self.w = Window("PDV - lumivend")
        self.jobs_seen = 0

    @contextmanager
    def step(self, name):
        print(f"-- {name}", flush=True)
        inicio = time.monotonic()
        try:
            yield
            print(f"   {time.monotonic() - inicio:.1f} s", flush=True)
        except Exception as e:
            shot = os.path.join(OUT, "falha.png")
            try:
                save_png(os.path.join(FRAMEBUFFER, "Xvfb_screen0"), shot)
            except Exception as s:
                print(f"(sem captura de tela: {s})")
            try:
                with open(os.path.join(OUT, "arvore.txt"), "w") as f:
                    f.write("\n".join(self.w.dump()))
            except Exception:
                pass
            raise StepFailed(f"passo '{name}' falhou: {e}\ncaptura: {shot}") from e

    def close(self):
        self.app.terminate()
        try:
            self.app.wait(10)
        except subprocess.TimeoutExpired:
            self.app.kill()
        self.queue.close()

    # --- small gestures -------------------------------------------------
    def alert_ok(self, texto):
        """Waits for the alert that says texto and closes it with Enter."""
        alerta = self.w.find("alert", None, timeout=20)
        ditos = [t for t in self.w.texts(alerta)]
        if not any(re.search(texto, t) for t in ditos):
            raise StepFailed(f"o alerta diz {ditos}, esperava /{texto}/")
        key("Return")
        self.w.gone("alert")
        return ditos

    def new_receipt(self):
        jobs = self.queue.wait_jobs(self.jobs_seen + 1)
        if len(jobs) <= self.jobs_seen:
            raise StepFailed("o comprovante não chegou à impressora")
        self.jobs_seen += 1
        return render(jobs[self.jobs_seen - 1], WIDTH)

    def scan(self, sku):
        """A barcode reader types the code and Enter into the focused search field."""
        self.w.wait_focus("text", "Buscar produto")
        type_text(BARRAS[sku])
        key("Return")
        self.w.wait_focus("text", "Buscar produto")
        time.sleep(0.3)

    def sign_in(self, nome, pin):
        """"Trocar usuário", the user's button, the PIN and Enter."""
        self.w.press("push button", "Trocar usuário")
        self.w.press("push button", nome)
        self.w.wait_focus("password text", "PIN")
        type_text(pin)
        key("Return")

    def open_register(self, valor):
        """The cash screen, F2, the opening amount and Enter."""
        key("ctrl+4")
        self.w.find("push button", "Abrir Caixa")
        key("F2")
        self.w.wait_focus("text", "Valor inicial (R$)")
        key("ctrl+a"); type_text(valor)
        key("Return")
        self.w.find("push button", "Fechar Caixa")

    def pay(self, entradas, recebido=None, pin_admin=None):
        """F12, then one method (entradas = 'Dinheiro') or a split {method: amount};
        pin_admin answers the administrator's authorisation the sale asks for."""
        key("F12")
        self.w.find("filler", "Finalizar Venda")
        if isinstance(entradas, str):
            self.w.press("check box", entradas)
            if recebido:
                self.w.fill(self.w.find("text", "Valor recebido"), recebido)
        else:
            key("F9")
            teclas = {"Dinheiro": "F1", "Débito": "F2", "Crédito": "F3", "PIX": "F4"}
            for forma, valor in entradas.items():
                key(teclas[forma])
                self.w.wait_focus("text", forma)
                type_text(valor)
        key("F10")
        if pin_admin:
            self.w.find("label", "Autorização do administrador")
            self.w.wait_focus("password text", "PIN do administrador")
            type_text(pin_admin)
            key("Return")
        return self.alert_ok(r"Venda #\d+ registrada com sucesso\.")


def must(cond, what):
    if not cond:
        raise StepFailed(what)


def run(d):
    w = d.w
    catalogo = os.path.join(d.home, "catalogo.csv")
    catalogo_csv(catalogo)

    with d.step("primeiro acesso cria a administradora"):
        w.wait_focus("text", "Nome")
        type_text("Dona Rosa")
        key("Tab"); type_text("1234")
        key("Tab"); type_text("1234")
        key("Return")
        w.wait_focus("text", "Buscar produto", timeout=20)

    with d.step("configurações: impressora, papel de 58 mm, dados da loja"):
        w.press("push button", "Configurações")
        w.press("combo box", "Impressora")
        w.press("list item", d.queue.name)
        w.press("check box", "58 mm")
        w.fill(w.find("text", "Nome da loja"), "Armarinho da Rosa")
        w.fill(w.find("text", "CNPJ"), "12.345.678/0001-95")
        w.fill(w.find("text", "Endereço"), "Rua do Comércio, 45 - Centro")
        w.fill(w.find("text", "Telefone"), "(11) 3333-4444")
        key("Tab")

    with d.step("catálogo importado de uma planilha"):
        key("ctrl+2")
        w.press("push button", "Importar")
        w.press("push button", "Arraste o CSV ou TXT aqui ou clique para escolher")
        w.wait_focus("text", re.compile("File name|Nome do arquivo"))
        type_text(catalogo)
        key("Return")
        w.find("label", "catalogo.csv — 5 linha(s) lida(s)")
        w.press("push button", "Importar 5 produtos")
        w.find("label", "5 importados, 0 atualizados.")
        w.press("push button", "Concluir")

    with d.step("promoção: linha por R$ 3,99"):
        key("ctrl+6")
        w.press("push button", "Nova Promoção")
        w.wait_focus("text", "Para qual produto?")
        type_text("linha")
        w.find("list item", re.compile("^Linha de costura azul"))
        key("Down", "Return")
        w.wait_focus("combo box")
        key("Tab"); type_text("3,99")
        w.press("push button", "Salvar promoção")
        w.find("push button", "Nova Promoção")

    with d.step("clube de fidelidade ligado: 1 selo a cada R$ 10, prêmio com 2 selos"):
        key("ctrl+3")
        w.press("push button", "Fidelidade")
        w.wait_focus("check box", "Clube ativo")
        key("space")
        w.fill(w.find("text", "Valor por selo (R$)"), "10,00")
        w.fill(w.find("text", "Selos para o prêmio"), "2")
        w.press("push button", "Salvar plano")
        d.alert_ok("Plano de fidelidade salvo.")
        w.press("push button", "Voltar para Clientes")

    with d.step("cliente cadastrada"):
        w.find("table", "Clientes")
        key("ctrl+n")
        w.wait_focus("text", "Nome *")
        type_text("Maria Aparecida")
        key("Tab"); type_text("(11) 98888-7777")
        key("Return")
        w.find("table cell", "Maria Aparecida")

    with d.step("operador criado, entra por Trocar usuário"):
        w.press("push button", "Usuários")
        w.find("table", "Usuários")
        key("ctrl+n")
        w.wait_focus("text", "Nome")
        type_text("João Operador")
        key("Tab"); type_text("5678")
        key("Tab"); type_text("5678")
        key("Return")
        w.find("table cell", "João Operador")
        # The owner's rule for operators: discounts up to 10 % alone. The line's promotion
        # (R$ 4,50 for R$ 3,99, 11 %) is her own price and never asks for her PIN.
        db = sqlite3.connect(os.path.join(d.home, checks.DATA, "pdv_orvalina.db"))
        with db:
            db.execute("INSERT OR REPLACE INTO permissoes (chave, valor) VALUES "
                       "('limite_desconto_pct', 10), ('desconto_acima_limite', 0)")
        db.close()
        d.sign_in("João Operador", "5678")
        w.wait_focus("text", "Buscar produto", timeout=20)
        w.find("label", "João Operador")

    with d.step("caixa aberto com R$ 100,00"):
        d.open_register("100,00")

    with d.step("venda 1: leitor e teclado, dinheiro com troco"):
        key("ctrl+1")
        d.scan("TEC-01")
        type_text("agulha")
        w.find("table cell", "Agulha de mão")
        key("Return")
        w.find("label", re.compile("2 itens"))
        d.pay("Dinheiro", recebido="50,00")
        d.recibo1 = d.new_receipt()

    with d.step("venda 2: cliente vinculada, pagamento dividido, promoção"):
        d.scan("TEC-01")
        d.scan("LIN-01")
        key("F3")
        type_text("Maria")
        w.find("list item", re.compile("^Maria Aparecida"))
        key("Down", "Return")
        w.find("label", "0 / 2")
        d.pay({"Dinheiro": "10,00", "PIX": "13,89"})
        d.recibo2 = d.new_receipt()

    with d.step("venda 3: a cliente da venda anterior, confirmada, resgata o prêmio do clube"):
        w.find("label", "Cliente da venda anterior: Maria Aparecida — Del remove")
        d.scan("TES-01")
        w.gone("label", re.compile("Prêmio disponível"))
        w.press("push button", "Confirmar a cliente nesta venda")
        w.find("label", re.compile("Prêmio disponível"))
        w.press("push button", re.compile("Resgatar prêmio"))
        w.find("label", re.compile("Prêmio aplicado"))
        d.pay("Crédito")
        d.recibo3 = d.new_receipt()

    with d.step("venda 4: desconto sazonal acima do limite, autorizado pela dona"):
        d.scan("AGU-01")
        d.scan("AGU-01")
        w.fill(w.find("text", None, description="Desconto sazonal (R$)"), "1,80")
        key("Tab")
        w.find("label", "Acima do limite: o administrador precisará autorizar")
        d.pay("Débito", pin_admin="1234")
        d.recibo4 = d.new_receipt()

    with d.step("venda 5: botão em dinheiro, valor exato"):
        d.scan("BOT-01")
        d.pay("Dinheiro", recebido="0,80")
        d.recibo5 = d.new_receipt()

    with d.step("reforço e sangria"):
        key("ctrl+4")
        w.wait_focus("text", "Reforço: valor")
        type_text("50,00")
        key("Tab"); type_text("Troco extra")
        key("Return")
        w.find("label", "4 movimentos")
        w.fill(w.find("text", "Sangria: valor"), "30,00")
        key("Tab"); type_text("Depósito no banco")
        key("Return")
        w.find("label", "5 movimentos")

    with d.step("venda 5 cancelada nos relatórios"):
        key("ctrl+5")
        w.find("table cell", "#5")
        w.click(w.find("table cell", "#5"))
        key("Delete")
        w.wait_focus("text", "Motivo do cancelamento")
        type_text("Cliente desistiu")
        w.press("push button", "Confirmar cancelamento")
        d.alert_ok(r"Venda #5 cancelada\.")

    with d.step("caixa fechado com a contagem da gaveta"):
        key("ctrl+4")
        key("F9")
        for nome, qtd in [("R$ 100", "1"), ("R$ 50", "1"), ("R$ 5", "1"), ("R$ 2", "1"),
                          ("50 centavos", "1"), ("25 centavos", "1")]:
            w.fill(w.find("text", "Quantidade de " + nome), qtd)
        w.find("label", "6 peças")
        w.press("push button", "Confirmar fechamento")
        d.alert_ok(r"Imprimir o resumo do caixa\?")
        d.resumo = d.new_receipt()
        w.find("push button", "Abrir Caixa")

    with d.step("histórico: relatório completo impresso e CSV exportado"):
        w.press("push button", "Histórico")
        w.click(w.find("table cell", re.compile("^15|^\\d\\d/\\d\\d/\\d{4}")))
        key("Return")
        w.press("push button", "Imprimir completo")
        d.relatorio = d.new_receipt()
        w.press("push button", "Fechar")
        w.press("push button", "Exportar")
        d.alert_ok("Arquivo salvo em:")

    with d.step("administradora exporta produtos e clientes"):
        d.sign_in("Dona Rosa", "1234")
        w.find("push button", "Usuários", timeout=20)  # the administrator's entry
        key("ctrl+2")
        w.find("table cell", re.compile("^Tesoura de picotar"))
        w.press("push button", "Exportar")
        d.alert_ok("Arquivo salvo em:")
        key("ctrl+3")
        w.find("table cell", "Maria Aparecida")
        w.press("push button", "Exportar")
        d.alert_ok("Arquivo salvo em:")

    with d.step("troca: a agulha da venda 1 volta e vira vale, que paga parte de um tecido"):
        d.open_register("50,00")
        key("ctrl+1")
        w.wait_focus("text", "Buscar produto")
        key("F6")
        w.wait_focus("text", "Número da venda, cliente ou produto")
        type_text("1")
        key("Return")
        w.find("label", "Venda #1")
        # The cursor waits on the first line (the fabric); the needle is the second.
        key("Down")
        type_text("1")
        key("Return")
        w.find("label", "Valor da devolução: R$\xa07,90")
        key("Tab")
        w.wait_focus("text", "Motivo da devolução")
        type_text("Comprou repetida")
        key("F8")
        d.alert_ok(r"Vale-troca \w{8} no valor de R\$\s7,90")
        d.devolucao = d.new_receipt()
        d.vale = d.new_receipt()
        d.scan("TEC-01")
        w.find("label", "R$\xa012,00")
        d.pay("PIX")
        d.recibo6 = d.new_receipt()

    with d.step("outro caixa entra depois da troca: venda vazia, sem vale nem cliente"):
        d.sign_in("João Operador", "5678")
        w.wait_focus("text", "Buscar produto", timeout=20)
        time.sleep(1)  # what a replayed exchange would apply arrives off the GUI thread
        must(not w.all("label", "Vale-troca"), "o vale da troca voltou na venda do outro caixa")
        must(not w.all("push button", "Remover cliente da venda"), "a cliente da troca voltou na venda")
        must(w.all("label", "Adicione itens para visualizar a compra."), "a venda não começou vazia")


def main():
    d = Day()
    ok = False
    try:
        run(d)
        with d.step("conferência do dia: banco, comprovantes e arquivos"):
            checks.check_all(d)
        ok = True
    except Exception:
        traceback.print_exc()
    finally:
        d.close()
        if ok:
            shutil.rmtree(d.home, ignore_errors=True)
        else:
            print(f"pasta de dados mantida em {d.home}")
    print("dia completo" if ok else "FALHOU")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
