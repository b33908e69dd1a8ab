#pragma once

#include "core/settings/LojaConfig.h"
#include "ui/screens/configuracoes/SecaoConfiguracao.h"

class QLabel;
class QLineEdit;

namespace pdv::ui {

class AppContext;

// "Dados da loja": the store identity printed on receipts, and the PIX receiver. Every
// keystroke replaces the one field in the store identity with the field's whole text, as
// typed; a line under the PIX fields says whether the key reads, and why not.
class SecaoDadosLoja : public SecaoConfiguracao {
    Q_OBJECT
public:
    explicit SecaoDadosLoja(AppContext &ctx, QWidget *parent = nullptr);

private:
    void adicionarCampo(const QString &rotulo, const QString &nome, const QString &exemplo, QString LojaConfig::*campo);
    void mostrarSituacaoPix(const LojaConfig &loja);

    AppContext &m_ctx;
    QLabel *m_situacaoPix = nullptr;
};

} // namespace pdv::ui
