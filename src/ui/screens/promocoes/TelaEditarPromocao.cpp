/*
 * Builds the page frame at once, then loads a promotion and its product through runAsync and puts
 * the form into m_conteudo. A bad route id, a missing record or a failed load ends in mostrarErro,
 * which puts a message where the form would have been. The way back to the list is there from the
 * start, whatever the outcome.
 */
#include "ui/screens/promocoes/TelaEditarPromocao.h"

#include "core/Failure.h"
#include "core/services/ProdutoService.h"
#include "core/services/PromocaoService.h"
#include "ui/common/FocarDepois.h"
#include "ui/common/RunAsync.h"
#include "ui/frame/AppContext.h"
#include "ui/screens/promocoes/PromocaoForm.h"
#include "ui/widgets/CabecalhoTela.h"

#include <QtCore/QDebug>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace pdv::ui {

namespace {

// Carries both records in one result, so the callback gets the two together or an error, not a
// promotion without its product.
struct PromocaoEProduto {
    Promocao promocao;
    Produto produto;
};

} // namespace

TelaEditarPromocao::TelaEditarPromocao(AppContext &ctx, const QString &rotaId, QWidget *parent)
    : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("telaEditarPromocao"));
    auto *voltar = new QPushButton(QStringLiteral("Voltar para promoções"), this);
    voltar->setObjectName(QStringLiteral("voltar"));
    voltar->setProperty("variant", QStringLiteral("ghost"));
    voltar->setAutoDefault(false);
    connect(voltar, &QPushButton::clicked, this, [this] { m_ctx.router.navigate(QStringLiteral("/promocoes")); });
    auto *cabecalho = new CabecalhoTela(QStringLiteral("Edição"), QStringLiteral("Editar promoção"),
                                        QStringLiteral("Ajuste a oferta deste produto"), this);
    m_carregando = new QLabel(QStringLiteral("Carregando…"), this);
    // Empty for now. It is placed before the stretch, so the form or error added later appears
    // right below the header.
    m_conteudo = new QVBoxLayout;

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(12);
    layout->addWidget(voltar, 0, Qt::AlignLeft);
    layout->addWidget(cabecalho);
    layout->addWidget(m_carregando);
    layout->addLayout(m_conteudo);
    layout->addStretch(1);
    setMaximumWidth(900);

    // An id that cannot be parsed is reported here and the constructor returns, so no load starts
    // and the callback cannot add a second message.
    const auto id = idDaRota(rotaId);
    if (!id) {
        mostrarErro(QStringLiteral("Promoção não encontrada."));
        return;
    }
    // The work captures the id by value and touches no widget; widgets are handled in the
    // callback. The product is looked up second because its id comes from the promotion. RuleError
    // carries a text meant for the user.
    runAsync(
        this,
        [id = *id] {
            const auto promocao = PromocaoService().getById(id);
            if (!promocao)
                throw RuleError(QStringLiteral("Promoção não encontrada."));
            const auto produto = ProdutoService().getById(promocao->produto_id);
            if (!produto)
                throw RuleError(QStringLiteral("O produto desta promoção não foi encontrado."));
            return PromocaoEProduto{*promocao, *produto};
        },
        [this](const AsyncResult<PromocaoEProduto> &r) {
            m_carregando->hide();
            if (!r.ok()) {
                // A broken rule, such as a promotion that no longer exists, is an expected outcome
                // and is shown without being logged. Other failures are logged in detail, while
                // the user gets the message from messageOr.
                if (!r.ruleError)
                    qWarning().noquote() << "Falha ao carregar promoção:" << r.error;
                mostrarErro(r.messageOr(QStringLiteral("Não foi possível carregar a promoção.")));
                return;
            }
            auto *form = new PromocaoForm(m_ctx, r.value->produto, r.value->promocao, this);
            m_conteudo->addWidget(form);
            focarDepois(form);
        });
}

void TelaEditarPromocao::mostrarErro(const QString &mensagem)
{
    // Needed for the bad id path, where no callback has hidden the loading text; after a failed
    // load it is already hidden.
    m_carregando->hide();
    auto *erro = new QLabel(mensagem, this);
    erro->setObjectName(QStringLiteral("erroCarregarPromocao"));
    erro->setProperty("role", QStringLiteral("error"));
    m_conteudo->addWidget(erro);
}

} // namespace pdv::ui
