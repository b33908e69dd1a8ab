/*
 * Edits the store identity and the PIX receiver, with ctx.lojaConfig as the single source of
 * truth. A keystroke copies the stored LojaConfig, replaces one member and sets the whole value
 * back. Observers of that store bring the line edits and the PIX status line up to date, so the
 * widgets never update each other directly.
 */
#include "ui/screens/configuracoes/SecaoDadosLoja.h"

#include "core/Failure.h"
#include "ui/frame/AppContext.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QStyle>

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

    // Who receives PIX payments: with a key, the payment step shows a QR code.
    adicionarCampo(QStringLiteral("Chave PIX"), QStringLiteral("lojaChavePix"),
                   QStringLiteral("CPF, CNPJ, e-mail, telefone com +55 ou chave aleatória"), &LojaConfig::chavePix);
    adicionarCampo(QStringLiteral("Nome do recebedor (PIX)"), QStringLiteral("lojaNomePix"),
                   QStringLiteral("Vazio: o nome da loja"), &LojaConfig::nomePix);
    adicionarCampo(QStringLiteral("Cidade do recebedor (PIX)"), QStringLiteral("lojaCidadePix"),
                   QStringLiteral("São Paulo"), &LojaConfig::cidadePix);
    m_situacaoPix = new QLabel(this);
    m_situacaoPix->setObjectName(QStringLiteral("lojaPixSituacao"));
    m_situacaoPix->setWordWrap(true);
    body()->addWidget(m_situacaoPix);
    m_ctx.lojaConfig.observe(m_situacaoPix, [this](const LojaConfig &loja) { mostrarSituacaoPix(loja); });
}

// recebedorPix has three outcomes here: a receiver gives the key type to show, an empty optional
// means there is no key, and a RuleError brings its own message, shown in the error role.
void SecaoDadosLoja::mostrarSituacaoPix(const LojaConfig &loja)
{
    QString texto;
    bool erro = false;
    try {
        if (const std::optional<RecebedorPix> recebedor = recebedorPix(loja))
            texto = QStringLiteral("Chave PIX reconhecida (%1). O pagamento em PIX mostra o QR Code.")
                        .arg(rotuloTipoChavePix(recebedor->chave.tipo));
        else
            texto = QStringLiteral("Sem chave PIX, o pagamento em PIX não mostra QR Code.");
    } catch (const RuleError &recusa) {
        texto = recusa.message();
        erro = true;
    }
    m_situacaoPix->setText(texto);
    m_situacaoPix->setProperty("role", erro ? QStringLiteral("error") : QStringLiteral("muted"));
    // Qt does not re-evaluate stylesheet selectors when a dynamic property changes. Without this
    // pair the line would keep the look of its former role.
    m_situacaoPix->style()->unpolish(m_situacaoPix);
    m_situacaoPix->style()->polish(m_situacaoPix);
}

// The pointer to member lets one function serve all the fields: with &LojaConfig::cnpj, both
// handlers below work on loja.cnpj.
void SecaoDadosLoja::adicionarCampo(const QString &rotulo, const QString &nome, const QString &exemplo,
                                    QString LojaConfig::*campo)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(nome);
    edit->setPlaceholderText(exemplo);
    adicionarRotulo(rotulo, edit);
    body()->addWidget(edit);

    // textEdited fires for typing but not for setText, so a refresh by the observer below cannot
    // write to the store again.
    connect(edit, &QLineEdit::textEdited, this, [this, campo](const QString &texto) {
        // Starts from the value stored now, so editing one field keeps the latest text of the
        // others.
        LojaConfig loja = m_ctx.lojaConfig.value();
        loja.*campo = texto;
        m_ctx.lojaConfig.set(loja);
    });
    // Changes from elsewhere show up here; the field being typed in already matches.
    m_ctx.lojaConfig.observe(edit, [edit, campo](const LojaConfig &loja) {
        // setText moves the cursor to the end. Skipping equal text keeps it in place when the user
        // types in the middle of a word.
        if (edit->text() != loja.*campo)
            edit->setText(loja.*campo);
    });
}

} // namespace pdv::ui
