#include "ui/screens/venda/GuardaVenda.h"

#include "core/Failure.h"
#include "core/services/CarrinhoGuardado.h"
#include "ui/common/RunAsync.h"
#include "ui/frame/AppContext.h"
#include "ui/screens/venda/VendaEmAndamento.h"
#include "ui/widgets/DialogHost.h"

#include <QtCore/QDebug>
#include <QtCore/QThreadPool>

namespace pdv::ui {

namespace {

// One thread, so the writes land in the order the cart changed: the file always ends as
// the last cart.
QThreadPool &filaDeGravacao()
{
    // Destroyed at exit after waiting for the last write.
    static QThreadPool fila;
    static const bool umaThread = [] {
        fila.setMaxThreadCount(1);
        return true;
    }();
    Q_UNUSED(umaThread);
    return fila;
}

const char *const kRecuperada = "pdv.vendaSalvaLida";

QStringList codigosDosVales(const std::vector<ValeAplicado> &vales)
{
    QStringList codigos;
    for (const ValeAplicado &vale : vales)
        codigos << vale.codigo;
    return codigos;
}

QString avisoRecuperacao(const CarrinhoRecuperado &venda)
{
    const qsizetype n = qsizetype(venda.itens.size());
    QString aviso = n == 1 ? QStringLiteral("Venda em andamento recuperada: 1 item.")
                           : QStringLiteral("Venda em andamento recuperada: %1 itens.").arg(n);
    if (n == 0)
        aviso = QStringLiteral("Venda em andamento recuperada com o vale-troca aplicado.");
    if (!venda.deixados.isEmpty())
        aviso += QStringLiteral("\nFicaram de fora, por estarem inativos ou excluídos: %1.")
                     .arg(venda.deixados.join(QStringLiteral(", ")));
    return aviso;
}

} // namespace

GuardaVenda::GuardaVenda(AppContext &ctx, VendaEmAndamento &venda, QObject *parent)
    : QObject(parent), m_ctx(ctx), m_venda(venda)
{
    connect(&m_venda, &VendaEmAndamento::carrinhoMudou, this, &GuardaVenda::gravar);
    connect(&m_venda.pagamento(), &EtapaPagamento::mudou, this, &GuardaVenda::gravar);
}

void GuardaVenda::iniciar()
{
    // Later openings of the screen in this run hold the cart in memory already.
    if (m_ctx.property(kRecuperada).toBool() || !m_venda.carrinho().vazio()) {
        m_ctx.setProperty(kRecuperada, true);
        m_seguindo = true;
        return;
    }
    runAsync(
        this, [] { return recuperarCarrinhoGuardado(); },
        [this](const AsyncResult<std::optional<CarrinhoRecuperado>> &r) {
            m_ctx.setProperty(kRecuperada, true);
            if (!r.ok())
                qWarning().noquote() << "Falha ao recuperar a venda em andamento:" << r.error;
            const bool recuperada = r.ok() && r.value->has_value();
            if (recuperada && m_venda.carrinho().vazio()) {
                for (const ItemCarrinho &item : (*r.value)->itens) {
                    m_venda.adicionar(item.produto);
                    m_venda.setQuantidade(item.produto.id, item.quantidade);
                    m_venda.setDescontoItem(item.produto.id, item.descontoModo, item.descontoInput);
                }
            }
            m_seguindo = true;
            // The credits are kept in the file until the screen has checked them again: a
            // balance or validity that no longer holds takes them out then.
            const QStringList vales = recuperada ? (*r.value)->vales : QStringList();
            if (vales.isEmpty())
                gravar(); // the file now holds the cart as it came back (or goes, if nothing did)
            if (recuperada)
                if (DialogHost *dialogos = m_ctx.dialogs())
                    dialogos->showAlert(avisoRecuperacao(**r.value), QStringLiteral("Venda em andamento"));
            if (!vales.isEmpty())
                emit valesRecuperados(vales);
        });
}

void GuardaVenda::gravar()
{
    if (!m_seguindo)
        return; // the saved cart has not been read yet: it must not be overwritten
    const QByteArray conteudo =
        conteudoCarrinhoGuardado(m_venda.carrinho(), codigosDosVales(m_venda.pagamento().vales()));
    if (conteudo == m_gravado && !conteudo.isEmpty())
        return;
    m_gravado = conteudo;
    filaDeGravacao().start([conteudo] {
        try {
            gravarCarrinhoGuardado(conteudo);
        } catch (const Failure &falha) {
            qWarning().noquote() << "Falha ao guardar a venda em andamento:" << falha.message();
        }
    });
}

void GuardaVenda::aguardarGravacoes()
{
    filaDeGravacao().waitForDone();
}

} // namespace pdv::ui
