#include "ui/screens/configuracoes/SecaoDadosLoja.h"

#include "ui/frame/AppContext.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

namespace pdv::ui {

SecaoDadosLoja::SecaoDadosLoja(AppContext &ctx, QWidget *parent)
    : SecaoConfiguracao(QStringLiteral("Dados da loja"),
                        QStringLiteral("Aparecem no cabeçalho e rodapé do comprovante impresso. "
                                       "Salvos automaticamente neste computador."),
                        parent),
      m_ctx(ctx)
{
    setObjectName(QStringLiteral("secaoDadosLoja"));
    adicionarCampo(QStringLiteral("Nome da loja"), QStringLiteral("lojaNome"), QStringLiteral("Orvalina da Ana"),
                   &LojaConfig::nome);
    adicionarCampo(QStringLiteral("CNPJ"), QStringLiteral("lojaCnpj"), QStringLiteral("00.000.000/0001-00"),
                   &LojaConfig::cnpj);
    adicionarCampo(QStringLiteral("Endereço"), QStringLiteral("lojaEndereco"),
                   QStringLiteral("Rua das Flores, 123 - Centro"), &LojaConfig::endereco);
    adicionarCampo(QStringLiteral("Telefone"), QStringLiteral("lojaTelefone"), QStringLiteral("(11) 91234-5678"),
                   &LojaConfig::telefone);
    adicionarCampo(QStringLiteral("Mensagem de rodapé"), QStringLiteral("lojaRodape"),
                   QStringLiteral("Obrigado pela preferência!"), &LojaConfig::rodape);
}

void SecaoDadosLoja::adicionarCampo(const QString &rotulo, const QString &nome, const QString &exemplo,
                                    QString LojaConfig::*campo)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(nome);
    edit->setPlaceholderText(exemplo);
    adicionarRotulo(rotulo, edit);
    body()->addWidget(edit);

    connect(edit, &QLineEdit::textEdited, this, [this, campo](const QString &texto) {
        LojaConfig loja = m_ctx.lojaConfig.value();
        loja.*campo = texto;
        m_ctx.lojaConfig.set(loja);
    });
    // Changes from elsewhere show up here; the field being typed in already matches.
    m_ctx.lojaConfig.observe(edit, [edit, campo](const LojaConfig &loja) {
        if (edit->text() != loja.*campo)
            edit->setText(loja.*campo);
    });
}

} // namespace pdv::ui
