/*
 * Decides who may do a gated act and records authorisations and refusals. One table of acts gives
 * the operator's defaults, the keys of the stored rules and the keys written in the record. An
 * administrator's PIN becomes an Autorizacao in autorizarComPin and travels in the Solicitante;
 * exigirPermissao then looks for one that matches the request, or throws PermissaoNegada carrying
 * that request. A refused PIN is recorded at once, a yes only when exigirPermissao uses it.
 */
#include "core/auth/Permissoes.h"

#include "core/Failure.h"
#include "core/auth/Login.h"
#include "core/auth/RegistroAutorizacoes.h"
#include "core/data/Database.h"
#include "core/data/Transaction.h"

#include <algorithm>

namespace pdv {

namespace {

// The keys are stored in the database, so changing one orphans its saved rule and splits its
// history in the record. Rows that omit the last field take its default of true, which has no
// effect on the non-adjustable acts because operadorPode refuses those first.
constexpr DefinicaoAto kAtos[] = {
    {Ato::cancelarVenda, u"cancelar_venda", u"Cancelar uma venda", true},
    {Ato::devolverVenda, u"devolver_venda", u"Fazer uma troca ou devolução", true},
    {Ato::sangria, u"sangria", u"Fazer ou estornar uma sangria ou um reforço", true},
    {Ato::descontoAcimaDoLimite, u"desconto_acima_limite", u"Dar desconto acima do limite", true},
    {Ato::vendaTotalZero, u"venda_total_zero", u"Concluir uma venda de total R$ 0,00", true},
    {Ato::precoOuEstoque, u"preco_estoque", u"Alterar preço ou estoque de um produto", true},
    {Ato::importarProdutos, u"importar_produtos", u"Importar produtos de uma planilha", true},
    {Ato::excluirCadastro, u"excluir_cadastro", u"Inativar produtos, excluir categorias ou desativar promoções", true},
    {Ato::configuracoesLoja, u"configuracoes_loja", u"Alterar dados da loja, PIX, impressora e aparência", true},
    // Open to operators until it was gated, and worth a sale's whole price: off until the owner says so.
    {Ato::planoFidelidade, u"plano_fidelidade", u"Alterar o plano de fidelidade", true, false},
    {Ato::sangriaAcimaDoSaldo, u"sangria_acima_saldo", u"Sangria acima do saldo em caixa", false},
    {Ato::restaurarBackup, u"restaurar_backup", u"Restaurar uma cópia do banco", false},
    {Ato::devolucaoEmDinheiroSemDinheiro, u"devolucao_dinheiro_sem_dinheiro",
     u"Devolver em dinheiro uma venda paga sem dinheiro", false},
};

// Shares the "permissoes" table with the act keys, so no act may use this key.
constexpr char16_t kLimiteDesconto[] = u"limite_desconto_pct";

} // namespace

std::span<const DefinicaoAto> atosControlados()
{
    return kAtos;
}

const DefinicaoAto &definicaoDe(Ato ato)
{
    // The result is dereferenced without a test for the end, so each value of Ato must have its
    // row in kAtos.
    return *std::find_if(std::begin(kAtos), std::end(kAtos), [ato](const DefinicaoAto &d) { return d.ato == ato; });
}

bool RegrasPermissao::operadorPode(Ato ato) const
{
    // Tested before the map, so an entry for a non-adjustable act can't open it to operators.
    if (!definicaoDe(ato).ajustavel)
        return false;
    const auto it = liberado.find(ato);
    return it == liberado.end() ? definicaoDe(ato).liberadoPorPadrao : it->second;
}

bool RegrasPermissao::operator==(const RegrasPermissao &outras) const
{
    // Compares answers rather than the maps: an empty map equals one that holds cancelarVenda =
    // true, since that is the act's default.
    return limiteDescontoPct == outras.limiteDescontoPct &&
           std::all_of(std::begin(kAtos), std::end(kAtos),
                       [&](const DefinicaoAto &d) { return operadorPode(d.ato) == outras.operadorPode(d.ato); });
}

RegrasPermissao lerRegrasPermissao()
{
    // Starts from the defaults and overlays the stored rows, so an empty table gives the default
    // rules.
    RegrasPermissao regras;
    for (const SqlRow &linha : getDb().select(QStringLiteral("SELECT chave, valor FROM permissoes"))) {
        const QString chave = linha.text(u"chave");
        const qint64 valor = linha.integer(u"valor");
        if (chave == QStringView(kLimiteDesconto)) {
            // Clamped while still 64 bits wide, before the narrowing to int: a stored 250 reads as
            // 100, and -5 as 0.
            regras.limiteDescontoPct = int(std::clamp<qint64>(valor, 0, 100));
            continue;
        }
        for (const DefinicaoAto &d : kAtos) {
            // Rows with an unknown key, or for an act that is not adjustable, are ignored.
            if (d.ajustavel && chave == QStringView(d.chave))
                regras.liberado[d.ato] = valor != 0;
        }
    }
    return regras;
}

void salvarRegrasPermissao(const RegrasPermissao &regras, const Usuario &quem)
{
    if (!quem.is_admin)
        throw RuleError(QStringLiteral("Somente um administrador altera as permissões."));
    if (regras.limiteDescontoPct < 0 || regras.limiteDescontoPct > 100)
        throw RuleError(QStringLiteral("O limite de desconto deve ficar entre 0 e 100 %."));
    // One transaction, so a failure midway can't leave a mix of old and new rules.
    emTransacao(getDb(), [&] {
        const QString grava = QStringLiteral("INSERT INTO permissoes (chave, valor) VALUES (?, ?) "
                                             "ON CONFLICT(chave) DO UPDATE SET valor = excluded.valor");
        for (const DefinicaoAto &d : kAtos) {
            // Writes the effective answer, not just the chosen entries. After the first save each
            // adjustable act has a row, and a later change of its default in kAtos no longer
            // reaches this database.
            if (d.ajustavel)
                getDb().execute(grava, {QString::fromUtf16(d.chave), regras.operadorPode(d.ato) ? 1 : 0});
        }
        getDb().execute(grava, {QString::fromUtf16(kLimiteDesconto), regras.limiteDescontoPct});
    });
}

std::optional<Autorizacao> autorizarComPin(const QString &administrador, const QString &pin, const PedidoAto &pedido,
                                           const QString &operador)
{
    // Prepared as a refusal (the last field is concedida = false), ready for either failure below.
    // The id and time stay empty because registrarAutorizacao does not write them.
    RegistroAutorizacao registro{0,
                                 {},
                                 QString::fromUtf16(definicaoDe(pedido.ato).chave),
                                 pedido.descricao,
                                 pedido.valor,
                                 operador,
                                 administrador,
                                 false};
    std::optional<Usuario> usuario;
    try {
        usuario = login(administrador, pin);
    } catch (const RuleError &) {
        registrarAutorizacao(registro); // a try while that administrator must wait
        throw;
    }
    // A correct PIN of a user who is not an administrator is refused and recorded just like a
    // wrong one.
    if (!usuario || !usuario->is_admin) {
        registrarAutorizacao(registro);
        return std::nullopt;
    }
    return Autorizacao(*usuario, pedido);
}

void registrarPedidoCancelado(const PedidoAto &pedido, const QString &operador)
{
    // The empty administrator is what RegistroAutorizacao::cancelada() recognises, and what tells
    // this row from a wrong PIN.
    registrarAutorizacao({0,
                          {},
                          QString::fromUtf16(definicaoDe(pedido.ato).chave),
                          pedido.descricao,
                          pedido.valor,
                          operador,
                          {},
                          false});
}

Solicitante Solicitante::ti()
{
    // With is_admin set, exigirPermissao returns early for this requester, so its acts leave no
    // row in the record.
    Solicitante ti;
    ti.usuario.nome = QStringLiteral("pdvctl");
    ti.usuario.is_admin = true;
    return ti;
}

bool Solicitante::podeSozinho(Ato ato, const RegrasPermissao &regras) const
{
    return usuario.is_admin || regras.operadorPode(ato);
}

QString mensagemSemPermissao(const PedidoAto &pedido)
{
    return QStringLiteral("Esta ação exige a autorização de um administrador: %1.").arg(pedido.descricao);
}

// The base is initialised before the member, so the message is built from pedido before the move
// empties it.
PermissaoNegada::PermissaoNegada(PedidoAto pedido)
    : RuleError(mensagemSemPermissao(pedido)), m_pedido(std::move(pedido))
{
}

void exigirPermissao(const Solicitante &quem, const PedidoAto &pedido, const RegrasPermissao &regras)
{
    // Acting on one's own right writes no record; only the use of an authorisation does.
    if (quem.podeSozinho(pedido.ato, regras))
        return;
    // The match covers act, description and value, so a request whose amount changed after the PIN
    // was given needs a new authorisation.
    const auto autorizacao = std::find_if(quem.autorizacoes.begin(), quem.autorizacoes.end(),
                                          [&](const Autorizacao &a) { return a.pedido() == pedido; });
    if (autorizacao == quem.autorizacoes.end())
        throw PermissaoNegada(pedido);
    registrarAutorizacao({0,
                          {},
                          QString::fromUtf16(definicaoDe(pedido.ato).chave),
                          pedido.descricao,
                          pedido.valor,
                          quem.usuario.nome,
                          autorizacao->administrador().nome,
                          true});
}

void exigirPermissao(const Solicitante &quem, const PedidoAto &pedido)
{
    // Reads the rules afresh from the database; the other overload suits a caller that already
    // holds them.
    exigirPermissao(quem, pedido, lerRegrasPermissao());
}

} // namespace pdv
