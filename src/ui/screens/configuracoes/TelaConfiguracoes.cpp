/*
 * Builds the settings page as one column of sections under a heading. The sections are given what
 * they work on, either one preference or the whole `ctx`, and this class does no loading or saving
 * itself. Seven of them are also handed to the lock bar, which enables or disables them as a
 * group, so they have to exist before it. The permissions and backups sections stay outside that
 * lock.
 */
#include "ui/screens/configuracoes/TelaConfiguracoes.h"

#include "ui/frame/AppContext.h"
#include "ui/screens/configuracoes/SecaoBackups.h"
#include "ui/screens/configuracoes/SecaoBalcao.h"
#include "ui/screens/configuracoes/SecaoCaixa.h"
#include "ui/screens/configuracoes/SecaoDadosLoja.h"
#include "ui/screens/configuracoes/SecaoImpressao.h"
#include "ui/screens/configuracoes/SecaoOpcoes.h"
#include "ui/screens/configuracoes/SecaoPermissoes.h"
#include "ui/screens/configuracoes/SecaoTrocas.h"
#include "ui/screens/configuracoes/TravaConfiguracoesLoja.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace pdv::ui {

TelaConfiguracoes::TelaConfiguracoes(AppContext &ctx, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("telaConfiguracoes"));

    auto *sobretitulo = new QLabel(QStringLiteral("Preferências"), this);
    sobretitulo->setProperty("role", QStringLiteral("muted"));
    auto *titulo = new QLabel(QStringLiteral("Configurações"), this);
    titulo->setProperty("role", QStringLiteral("title"));
    auto *subtitulo = new QLabel(QStringLiteral("Aparência e opções gerais do PDV"), this);
    subtitulo->setProperty("role", QStringLiteral("muted"));

    // The theme and density sections share one class: the table gives the choices, the member
    // pointer names the field of a row that holds the value, and `ctx` supplies the preference.
    auto *tema = new SecaoOpcoes(
        QStringLiteral("Tema"),
        QStringLiteral("Escolha como a interface deve aparecer. A preferência fica salva neste computador."), TEMAS,
        &OpcaoTema::tema, ctx.themePreference, this);
    tema->setObjectName(QStringLiteral("secaoTema"));

    auto *densidade = new SecaoOpcoes(
        QStringLiteral("Tamanho da interface"),
        QStringLiteral("Ajuste a densidade de toda a interface — útil para ver mais itens na tela de venda. "
                       "A preferência fica salva neste computador."),
        DENSIDADES, &OpcaoDensidade::densidade, ctx.uiDensity, this);
    densidade->setObjectName(QStringLiteral("secaoDensidade"));

    m_impressao = new SecaoImpressao(ctx, this);
    auto *loja = new SecaoDadosLoja(ctx, this);
    auto *trocas = new SecaoTrocas(ctx, this);
    auto *balcao = new SecaoBalcao(ctx, this);
    auto *caixa = new SecaoCaixa(ctx, this);
    // The order of this list matters: if the bar holds the focus when it unlocks, it moves the
    // focus into the first section, here the theme.
    auto *trava = new TravaConfiguracoesLoja(ctx, {tema, densidade, m_impressao, loja, trocas, balcao, caixa}, this);

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(12);
    layout->addWidget(sobretitulo);
    layout->addWidget(titulo);
    layout->addWidget(subtitulo);
    layout->addSpacing(8);
    // Display order, not creation order: the bar is built after the sections it locks yet stands
    // above them.
    const QList<QWidget *> secoes{trava,
                                  tema,
                                  densidade,
                                  m_impressao,
                                  loja,
                                  trocas,
                                  balcao,
                                  caixa,
                                  new SecaoPermissoes(ctx, this),
                                  new SecaoBackups(ctx, this)};
    for (QWidget *secao : secoes) {
        secao->setMaximumWidth(900);
        layout->addWidget(secao);
    }
    layout->addStretch(1);
}

} // namespace pdv::ui
