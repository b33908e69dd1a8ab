#pragma once

#include "core/settings/PrinterConfig.h"
#include "ui/screens/configuracoes/PreviaCupom.h"
#include "ui/screens/configuracoes/SecaoConfiguracao.h"

#include <QtCore/QPointer>
#include <QtCore/QStringList>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

namespace pdv::ui {

class AppContext;
class BusyButton;
class CampoColunas;
class OptionCards;
class Switch;

// "Impressão": the receipt printer and how receipts are printed. Every control writes
// straight into the printer settings store; the printer list is read once, off the GUI
// thread, when the section is built.
class SecaoImpressao : public SecaoConfiguracao {
    Q_OBJECT
public:
    explicit SecaoImpressao(AppContext &ctx, QWidget *parent = nullptr);
    ~SecaoImpressao() override;

    bool procurando() const { return m_procurando; }
    bool imprimindo() const { return m_imprimindo; }
    // The open preview, or nothing.
    PreviaCupom *previa() const { return m_previa; }

private:
    void procurarImpressoras();
    void mostrar(const PrinterConfig &config);
    void mostrarImpressoras();
    void alterar(const std::function<void(PrinterConfig &)> &mudanca);
    Switch *adicionarSwitch(const QString &rotulo, const QString &nome, const QString &dica,
                            bool PrinterConfig::*campo);
    void confirmarColunas(const QString &texto);
    void abrirPrevia();
    void testarImpressao();
    void atualizarBotaoTeste();

    AppContext &m_ctx;
    QStringList m_impressoras;
    bool m_procurando = true;
    bool m_imprimindo = false;
    QPointer<PreviaCupom> m_previa;

    QLabel *m_situacaoImpressoras = nullptr;
    QComboBox *m_impressora = nullptr;
    OptionCards *m_largura = nullptr;
    CampoColunas *m_colunas = nullptr;
    Switch *m_fonteCompacta = nullptr;
    Switch *m_autoPrint = nullptr;
    Switch *m_viaLoja = nullptr;
    QWidget *m_conteudoViaLoja = nullptr;
    OptionCards *m_modoViaLoja = nullptr;
    Switch *m_qrPix = nullptr;
    Switch *m_gaveta = nullptr;
    QPushButton *m_preVisualizar = nullptr;
    BusyButton *m_testar = nullptr;
};

} // namespace pdv::ui
