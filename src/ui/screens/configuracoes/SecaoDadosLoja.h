#pragma once

#include "core/settings/LojaConfig.h"
#include "ui/screens/configuracoes/SecaoConfiguracao.h"

class QLineEdit;

namespace pdv::ui {

class AppContext;

// "Dados da loja": the store identity printed on receipts. Every keystroke replaces the
// one field in the store identity with the field's whole text, as typed.
class SecaoDadosLoja : public SecaoConfiguracao {
    Q_OBJECT
public:
    explicit SecaoDadosLoja(AppContext &ctx, QWidget *parent = nullptr);

private:
    void adicionarCampo(const QString &rotulo, const QString &nome, const QString &exemplo, QString LojaConfig::*campo);

    AppContext &m_ctx;
};

} // namespace pdv::ui
