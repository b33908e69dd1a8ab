/*
 * Shows the cart of VendaEmAndamento as one of two stacked pages: a welcome page when it has no
 * lines, a scrolling list of cards otherwise. Each carrinhoMudou signal leads to one redraw, which
 * reads the lines afresh, matches them by product id to the cards already on screen, and then
 * refreshes every card and the counts. After a redraw the card vector and the cart lines agree
 * index by index, and later redraws rely on that.
 */
#include "ui/screens/venda/PainelCarrinho.h"

#include "core/text/MoneyText.h"
#include "ui/screens/venda/CartaoItem.h"
#include "ui/screens/venda/VendaEmAndamento.h"
#include "ui/widgets/Badge.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QVBoxLayout>

namespace pdv::ui {

namespace {

// The empty cart's large package picture, drawn so it needs no image font.
QPixmap desenharPacote()
{
    // The box spans x 14 to 82 and y 30 to 84; the lid shares its upper edge at y 30, and the tape
    // is centred on x 48, the middle of both.
    QPixmap pixmap(96, 96);
    // A new pixmap's content is undefined until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x92, 0x6a, 0x36), 3));
    p.setBrush(QColor(0xd9, 0xa8, 0x66));
    p.drawRoundedRect(QRectF(14, 30, 68, 54), 6, 6);
    p.setBrush(QColor(0xe8, 0xc0, 0x86));
    p.drawPolygon(QPolygonF({QPointF(14, 30), QPointF(24, 12), QPointF(72, 12), QPointF(82, 30)}));
    // The tape is painted last and without an outline, so it lies over both lid and box as one
    // plain strip.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf5, 0xe6, 0xc8));
    p.drawRect(QRectF(40, 12, 16, 40));
    return pixmap;
}

} // namespace

PainelCarrinho::PainelCarrinho(VendaEmAndamento &venda, QWidget *parent) : QWidget(parent), m_venda(venda)
{
    m_vazio = new QFrame(this);
    m_vazio->setObjectName(QStringLiteral("vendaCarrinhoVazio"));
    m_vazio->setProperty("card", true);
    auto *figura = new QLabel(m_vazio);
    figura->setPixmap(desenharPacote());
    figura->setAccessibleName(QStringLiteral("Pacote"));
    figura->setAlignment(Qt::AlignCenter);
    auto *pronto = new QLabel(QStringLiteral("Pronto para vender"), m_vazio);
    pronto->setProperty("role", QStringLiteral("title"));
    pronto->setAlignment(Qt::AlignCenter);
    auto *ajuda =
        new QLabel(QStringLiteral("Busque acima e clique no produto para adicionar. Os itens aparecem na lista "
                                  "<b>Nesta venda</b> <b>aqui abaixo.</b>"),
                   m_vazio);
    ajuda->setObjectName(QStringLiteral("vendaCarrinhoAjuda"));
    ajuda->setProperty("role", QStringLiteral("muted"));
    ajuda->setAlignment(Qt::AlignCenter);
    ajuda->setWordWrap(true);
    auto *vazio = new QVBoxLayout(m_vazio);
    vazio->addStretch(1);
    vazio->addWidget(figura);
    vazio->addWidget(pronto);
    vazio->addWidget(ajuda);
    vazio->addStretch(1);

    m_lista = new QWidget(this);
    auto *titulo = new QLabel(QStringLiteral("Nesta venda"), m_lista);
    titulo->setProperty("role", QStringLiteral("cardTitle"));
    m_resumo = new QLabel(m_lista);
    m_resumo->setObjectName(QStringLiteral("vendaCarrinhoResumo"));
    m_resumo->setProperty("role", QStringLiteral("muted"));
    m_contagem = new Badge({}, QStringLiteral("info"), m_lista);
    m_contagem->setObjectName(QStringLiteral("vendaCarrinhoContagem"));
    auto *cabecalho = new QHBoxLayout;
    auto *textos = new QVBoxLayout;
    textos->setSpacing(0);
    textos->addWidget(titulo);
    textos->addWidget(m_resumo);
    cabecalho->addLayout(textos, 1);
    cabecalho->addWidget(m_contagem, 0, Qt::AlignTop);

    auto *rolagem = new QScrollArea(m_lista);
    rolagem->setObjectName(QStringLiteral("vendaCarrinhoRolagem"));
    // The content takes the width of the visible area, so cards fit themselves to it instead of
    // needing the horizontal bar turned off below.
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_conteudo = new QWidget(rolagem);
    m_cartoes = new QVBoxLayout(m_conteudo);
    m_cartoes->setContentsMargins(0, 0, 4, 0);
    // This stretch stays the last entry of the layout and pushes the cards to the top; mostrar
    // inserts them ahead of it.
    m_cartoes->addStretch(1);
    rolagem->setWidget(m_conteudo);

    auto *lista = new QVBoxLayout(m_lista);
    lista->setContentsMargins(0, 0, 0, 0);
    lista->addLayout(cabecalho);
    lista->addWidget(rolagem, 1);

    m_pilha = new QStackedLayout(this);
    m_pilha->addWidget(m_vazio);
    m_pilha->addWidget(m_lista);

    connect(&m_venda, &VendaEmAndamento::carrinhoMudou, this, &PainelCarrinho::mostrar);
    // The signal tells only of later changes, so the first state is drawn here, once both pages
    // and the stack exist.
    mostrar();
}

// Safe to call on any cart change: cards are rearranged only when the sequence of products
// differs, and their contents are refreshed every time.
void PainelCarrinho::mostrar()
{
    const auto &linhas = m_venda.itens();
    m_pilha->setCurrentWidget(linhas.empty() ? m_vazio : m_lista);

    // The cards follow the lines; a card keeps its widgets (and the field being typed
    // in) while its line stays.
    bool mesmasLinhas = linhas.size() == m_itens.size();
    // Order counts too: cards A, B against lines B, A are a mismatch and go through the rebuild.
    for (size_t i = 0; mesmasLinhas && i < linhas.size(); ++i)
        mesmasLinhas = m_itens[i]->produtoId() == linhas[i].item.produto.id;
    if (!mesmasLinhas) {
        std::vector<CartaoItem *> novos;
        // With cards A, B, C and lines A, C, D, the cards of A and C are reused, D gets a new one,
        // and B is what remains in m_itens.
        for (const ItemCarrinhoDetalhado &linha : linhas) {
            const qint64 id = linha.item.produto.id;
            auto it =
                std::find_if(m_itens.begin(), m_itens.end(), [id](CartaoItem *c) { return c->produtoId() == id; });
            if (it != m_itens.end()) {
                novos.push_back(*it);
                // A card taken over leaves the old vector, so it can't serve two lines nor be
                // deleted with the leftovers below.
                m_itens.erase(it);
            } else {
                novos.push_back(new CartaoItem(m_venda, id, m_conteudo));
            }
        }
        for (CartaoItem *sobra : m_itens) {
            // Deletion waits for the event loop, so the card is taken out of the layout and hidden
            // now, or it would still be seen until then.
            m_cartoes->removeWidget(sobra);
            sobra->hide();
            sobra->deleteLater(); // its own button may be the one being clicked
        }
        m_itens = std::move(novos);
        // All cards leave the layout, which does not delete them, so that the inserts below can
        // use plain indexes from 0; for a new card this does nothing.
        for (CartaoItem *cartao : m_itens)
            m_cartoes->removeWidget(cartao);
        for (size_t i = 0; i < m_itens.size(); ++i) {
            m_cartoes->insertWidget(int(i), m_itens[i]);
            // A widget created under a parent already on screen stays hidden until it is shown.
            m_itens[i]->show();
        }
    }
    // The same index serves both sides only because the cards now match the lines.
    for (size_t i = 0; i < linhas.size(); ++i)
        m_itens[i]->mostrar(linhas[i]);

    // Counts cart lines, whatever quantity each one holds: 1 gives "1 item" and "1 ITEM", 2 gives
    // "2 itens" and "2 ITENS".
    const qsizetype n = qsizetype(linhas.size());
    m_resumo->setText(QStringLiteral("%1 %2 • %3")
                          .arg(n)
                          .arg(n == 1 ? QStringLiteral("item") : QStringLiteral("itens"))
                          .arg(formatMoeda(m_venda.totais().carrinho.total)));
    m_contagem->setText(QStringLiteral("%1 %2").arg(n).arg(n == 1 ? QStringLiteral("ITEM") : QStringLiteral("ITENS")));
}

} // namespace pdv::ui
