#pragma once

#include "core/Failure.h"
#include "core/Money.h"
#include "core/domain/Usuario.h"

#include <QtCore/QString>

#include <map>
#include <optional>
#include <span>
#include <vector>

namespace pdv {

// The acts that move money or history. An administrator (and pdvctl, run by the shop's
// IT) always does them; an operator does an adjustable one when the owner's rules allow it,
// and otherwise only with an administrator's PIN given on the spot.
enum class Ato {
    cancelarVenda,
    devolverVenda, // an exchange or a return of a sale's units
    sangria,       // also the reversal of a top-up or withdrawal
    descontoAcimaDoLimite,
    vendaTotalZero,
    precoOuEstoque,
    importarProdutos,
    excluirCadastro,
    configuracoesLoja, // the store identity, PIX key, printer and appearance
    planoFidelidade,   // the loyalty plan: its stamps and its reward are money off every sale
    // Never an operator's alone, whatever the rules.
    sangriaAcimaDoSaldo,
    restaurarBackup,
    devolucaoEmDinheiroSemDinheiro, // cash back for a sale paid without cash
};

struct DefinicaoAto {
    Ato ato;
    const char16_t *chave;  // its row in "permissoes" and its name in the record
    const char16_t *rotulo; // the switch's text in Settings
    bool ajustavel;         // false: an administrator's only
    // An operator's answer while the owner has not chosen (no stored row): the acts that
    // came before the rules stay allowed, so a file of an earlier version behaves as it did.
    bool liberadoPorPadrao = true;
};

// Every gated act, in the order Settings lists them. A new gated act is one line here
// (and the check in the service that does it).
std::span<const DefinicaoAto> atosControlados();
const DefinicaoAto &definicaoDe(Ato ato);

// The owner's rules. An act without a stored row keeps its act's default (everything an
// operator could do before the rules existed stays allowed), and discounts up to 100 %.
struct RegrasPermissao {
    std::map<Ato, bool> liberado;
    int limiteDescontoPct = 100;

    bool operadorPode(Ato ato) const;
    // The same rules: the same limit, and the same answer for every act.
    bool operator==(const RegrasPermissao &outras) const;
};

// Blocking reads and writes (off the GUI thread). Only an administrator changes the rules.
RegrasPermissao lerRegrasPermissao();
void salvarRegrasPermissao(const RegrasPermissao &regras, const Usuario &quem);

// One act on one subject, named as the authorisation overlay shows it and the record
// keeps it ("Cancelar a venda #12 (R$ 89,90)"). The service doing the act builds the same
// request, so an authorisation given for one subject never lets another through.
struct PedidoAto {
    Ato ato = Ato::cancelarVenda;
    QString descricao;
    std::optional<Cents> valor;
    bool operator==(const PedidoAto &) const = default;
};

// An administrator's yes to one request, given with their PIN. Only autorizarComPin makes
// one, so a service holding it knows the PIN was checked.
class Autorizacao {
public:
    const Usuario &administrador() const { return m_administrador; }
    const PedidoAto &pedido() const { return m_pedido; }

private:
    friend std::optional<Autorizacao> autorizarComPin(const QString &, const QString &, const PedidoAto &,
                                                      const QString &);
    Autorizacao(Usuario administrador, PedidoAto pedido)
        : m_administrador(std::move(administrador)), m_pedido(std::move(pedido))
    {
    }

    Usuario m_administrador;
    PedidoAto m_pedido;
};

// Checks an active administrator's PIN for `pedido`, asked by `operador`. A wrong PIN is a
// refusal: recorded, and nothing is answered. The sign-in's growing wait after wrong PINs
// counts against that administrator (RuleError with the time left). Slow: off the GUI thread.
std::optional<Autorizacao> autorizarComPin(const QString &administrador, const QString &pin, const PedidoAto &pedido,
                                           const QString &operador);

// The operator gave up on `pedido` without an administrator's PIN (Escape or "Cancelar" on the
// panel): recorded as a refusal naming no administrator. Blocking.
void registrarPedidoCancelado(const PedidoAto &pedido, const QString &operador);

// Who asks for a gated act: the signed-in user, with the authorisations given on the spot.
struct Solicitante {
    Usuario usuario;
    std::vector<Autorizacao> autorizacoes;

    // pdvctl: run by the shop's IT, with an administrator's rights.
    static Solicitante ti();
    bool podeSozinho(Ato ato, const RegrasPermissao &regras) const;
};

// A gated act refused for want of an administrator's authorisation: the screen that sees
// it may ask for one for this very request and try the act again.
class PermissaoNegada : public RuleError {
public:
    explicit PermissaoNegada(PedidoAto pedido);
    const PedidoAto &pedido() const { return m_pedido; }

private:
    PedidoAto m_pedido;
};

// Inside the act's transaction: passes when `quem` may do the act alone or holds an
// authorisation for this very request, which is recorded here, so the act and its record
// are written together or not at all. Otherwise PermissaoNegada, naming the act.
void exigirPermissao(const Solicitante &quem, const PedidoAto &pedido, const RegrasPermissao &regras);
void exigirPermissao(const Solicitante &quem, const PedidoAto &pedido);

// "Esta ação exige a autorização de um administrador: Cancelar a venda #12 (R$ 89,90)."
QString mensagemSemPermissao(const PedidoAto &pedido);

} // namespace pdv
