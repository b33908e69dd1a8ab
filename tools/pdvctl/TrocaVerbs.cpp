// pdvctl verbs for returns and store credits: a return done by the shop's IT, and the
// look-up of a vale-troca by its code.

#include "Verb.h"

#include "core/Failure.h"
#include "core/services/DevolucaoService.h"
#include "core/services/ValeTrocaService.h"
#include "core/settings/PreferenceStore.h"
#include "core/settings/ValidadeVale.h"
#include "core/text/MoneyText.h"

#include <QtCore/QDate>

namespace pdvctl {

namespace {

// Repeatable, so devolver reads it with values() and handles one line per occurrence. Its presence
// also picks the mode of the verb: without any --item nothing is registered.
const QCommandLineOption kItem(QStringLiteral("item"),
                               QStringLiteral("Uma linha da venda e as unidades que voltam; \":avariado\" não as "
                                              "devolve ao estoque. Repita para mais linhas."),
                               QStringLiteral("linha:quantidade[:avariado]"));
const QCommandLineOption kMotivo(QStringLiteral("motivo"), QStringLiteral("O motivo (mínimo 5 caracteres)."),
                                 QStringLiteral("texto"));
const QCommandLineOption kReembolso(QStringLiteral("reembolso"),
                                    QStringLiteral("Como o cliente é reembolsado: dinheiro (do turno aberto), vale "
                                                   "(um vale-troca) ou estorno (feito no cartão ou no PIX)."),
                                    QStringLiteral("dinheiro|vale|estorno"));
const QCommandLineOption kValor(QStringLiteral("valor"),
                                QStringLiteral("Reembolsa menos que o valor das peças (R$)."), QStringLiteral("valor"));
// Has no value name, which makes it a plain flag: being on the command line is the whole
// confirmation.
const QCommandLineOption kAcimaDoSaldo(QStringLiteral("acima-do-saldo"),
                                       QStringLiteral("Confirma um reembolso em dinheiro acima do saldo da gaveta."));
const QCommandLineOption kCaixa(QStringLiteral("caixa"), QStringLiteral("O caixa do turno (1 se omitido)."),
                                QStringLiteral("id"));

// Reads an ISO date and writes it the Brazilian way: "2025-03-09" comes out as "09/03/2025". Text
// that is no ISO date gives an invalid QDate, whose toString is empty, so the caller prints a
// blank instead of failing.
QString dataLocal(const QString &iso)
{
    return QDate::fromString(iso, Qt::ISODate).toString(QStringLiteral("dd/MM/yyyy"));
}

// The match is exact and case-sensitive. An omitted --reembolso arrives here as an empty string
// and gives nullopt like an unknown word, which is how devolver makes the option mandatory for a
// return.
std::optional<pdv::FormaReembolso> formaDoTexto(const QString &texto)
{
    if (texto == u"dinheiro")
        return pdv::FormaReembolso::Dinheiro;
    if (texto == u"vale")
        return pdv::FormaReembolso::ValeTroca;
    if (texto == u"estorno")
        return pdv::FormaReembolso::Estorno;
    return std::nullopt;
}

// pdvctl return <venda>: the sale's lines and what is left of each; with --item, the return.
void declararReturn(QCommandLineParser &p)
{
    p.addPositionalArgument(QStringLiteral("venda"), QStringLiteral("O número da venda."));
    // The parser rejects an option it was not told about, so each one that devolver reads must be
    // in this list. Both functions use the same constants, which keeps the declared name and the
    // queried name from drifting apart.
    p.addOptions({kItem, kMotivo, kReembolso, kValor, kAcimaDoSaldo, kCaixa});
}
// Works in two modes: without --item it prints the sale's lines, with it the whole request is read
// first and then handed to the service in a single call. Arguments that do not fit end in uso
// (status 2), a refusal by the core arrives as a pdv::Failure and ends in falha (status 1), and
// success answers 0.
int devolver(const Argumentos &args, Io &io)
{
    if (args.positionalArguments().size() != 1)
        return uso(io, args);
    bool ok = false;
    const qint64 venda = args.positionalArguments()[0].toLongLong(&ok);
    if (!ok)
        return uso(io, args, QStringLiteral("o número da venda é um inteiro"));
    const pdv::DevolucaoService servico;
    try {
        // The listing needs only the sale number; the other options are not looked at in this
        // mode.
        if (!args.isSet(kItem)) {
            for (const pdv::LinhaDevolvivel &l : servico.linhasDevolviveis(venda))
                io.out << QStringLiteral("linha %1\t%2\tvendidas %3\tdevolvidas %4\tvalor %5\n")
                              .arg(l.item_venda_id)
                              .arg(l.nome)
                              .arg(l.vendidas)
                              .arg(l.devolvidas)
                              .arg(pdv::formatReais(l.valorLinha));
            return 0;
        }
        pdv::PedidoDevolucao pedido;
        pedido.vendaId = venda;
        // The items are only collected here. A malformed third item therefore leaves the command
        // before the first two have been registered.
        for (const QString &item : args.values(kItem)) {
            const QStringList partes = item.split(u':');
            bool linhaOk = false, quantidadeOk = false;
            // value() answers an empty string for a missing part, so "7" without a quantity fails
            // the conversion instead of reading past the end of the list. The quantity is only
            // checked to be an integer here.
            const qint64 linha = partes.value(0).toLongLong(&linhaOk);
            const qint64 quantidade = partes.value(1).toLongLong(&quantidadeOk);
            if (!linhaOk || !quantidadeOk || partes.size() > 3 || (partes.size() == 3 && partes[2] != u"avariado"))
                return uso(io, args, QStringLiteral("--item linha:quantidade[:avariado]"));
            // The last field says whether the units go back to stock: "7:2" splits in two parts
            // and gives true, "7:2:avariado" splits in three and gives false. The check above has
            // already ruled out any other third part.
            pedido.itens.push_back({linha, quantidade, partes.size() < 3});
        }
        const std::optional<pdv::FormaReembolso> forma = formaDoTexto(args.value(kReembolso));
        if (!forma)
            return uso(io, args, QStringLiteral("--reembolso dinheiro|vale|estorno"));
        pedido.forma = *forma;
        pedido.motivo = args.value(kMotivo);
        // Without --valor the field keeps its default and the service settles the amount. A text
        // that lerReais cannot read stops the command, so a mistyped amount is not taken as if the
        // option were absent.
        if (args.isSet(kValor)) {
            pedido.valorReembolso = pdv::lerReais(args.value(kValor));
            if (!pedido.valorReembolso)
                return uso(io, args, QStringLiteral("--valor em reais, por exemplo 12,50"));
        }
        pedido.caixaId = args.isSet(kCaixa) ? args.value(kCaixa).toLongLong() : 1;
        pedido.acimaDoSaldo = args.isSet(kAcimaDoSaldo);
        // Read from the stored preferences on each run, so a vale issued here follows the shop's
        // current setting and not a number fixed in this tool.
        pedido.validadeValeDias = pdv::validadeValeDias(pdv::PreferenceStore());
        pedido.solicitante = pdv::Solicitante::ti();
        const pdv::DevolucaoRegistrada r = servico.devolver(pedido);
        // The numbers go in through single arg() calls because the overload with several arguments
        // takes strings only. The value of the pieces and the refund are printed apart, as --valor
        // may make the second one smaller.
        io.out << QStringLiteral("Devolução #%1 da venda #%2: %3, reembolso %4 (%5)\n")
                      .arg(r.id)
                      .arg(venda)
                      .arg(pdv::formatReais(r.valorTotal), pdv::formatReais(r.valorReembolso),
                           pdv::dadosReembolso(*forma).label);
        // Filled only when the return issued a credit. The code is printed at once because it is
        // what "pdvctl vale" asks for later.
        if (r.vale)
            io.out << QStringLiteral("Vale-troca %1: %2, válido até %3\n")
                          .arg(r.vale->codigo, pdv::formatReais(r.vale->valor), dataLocal(r.vale->validade));
        return 0;
    } catch (const pdv::Failure &f) {
        return falha(io, f);
    }
}

// pdvctl vale <código>: the credit, its balance, its validity and whether it may pay now.
void declararVale(QCommandLineParser &p)
{
    p.addPositionalArgument(QStringLiteral("codigo"), QStringLiteral("O código do vale-troca."));
}
// Looks the code up and derives its situation from the balance and today's date; nothing is
// written. An unknown code is thrown as a failure, so it leaves through the same handler as the
// errors of the core, with status 1.
int vale(const Argumentos &args, Io &io)
{
    if (args.positionalArguments().size() != 1)
        return uso(io, args);
    const QString codigo = args.positionalArguments()[0];
    try {
        const pdv::ValeTrocaService servico;
        const std::optional<pdv::ValeTroca> v = servico.consultar(codigo);
        // The message quotes the normalised code, not the text as typed.
        if (!v)
            throw pdv::RuleError(QStringLiteral("Vale-troca %1 não encontrado.").arg(pdv::normalizarCodigoVale(codigo)));
        // The order of the tests decides what is shown: a credit that is both past its date and
        // spent reads "vencido", and "usado" appears only while the date still holds. A credit in
        // date with a balance above zero stays "válido".
        QString situacao = QStringLiteral("válido");
        if (pdv::ValeTrocaService::vencido(*v, QDate::currentDate()))
            situacao = QStringLiteral("vencido");
        else if (v->saldo <= 0)
            situacao = QStringLiteral("usado");
        // All the strings go in one arg() call, which replaces the markers in a single pass; a
        // "%2" inside a value would not be taken for a marker. Each line is a label, a tab and the
        // value.
        io.out << QStringLiteral("código\t%1\nvalor\t%2\nsaldo\t%3\nválido até\t%4\nsituação\t%5\n")
                      .arg(v->codigo, pdv::formatReais(v->valor), pdv::formatReais(v->saldo), dataLocal(v->validade),
                           situacao);
        // The customer and the return are optional on a credit; their lines are left out when
        // empty, so a script must not count on a fixed number of lines.
        if (v->cliente_id)
            io.out << QStringLiteral("cliente\t%1\n").arg(*v->cliente_id);
        if (v->devolucao_id)
            io.out << QStringLiteral("devolução\t%1\n").arg(*v->devolucao_id);
        return 0;
    } catch (const pdv::Failure &f) {
        return falha(io, f);
    }
}

} // namespace

// The only way into this file from main.cpp: the functions above have internal linkage and leave
// it as pointers. Each entry pairs a declare with the run that reads the same options, so the two
// must be changed together.
std::vector<Verb> trocaVerbs()
{
    return {
        {QStringLiteral("return"),
         QStringLiteral("Lista o que resta de uma venda para devolver, ou registra a devolução (--item)."),
         &declararReturn, &devolver},
        {QStringLiteral("vale"), QStringLiteral("Mostra um vale-troca: saldo, validade e situação."), &declararVale,
         &vale},
    };
}

} // namespace pdvctl
