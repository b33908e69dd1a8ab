#pragma once

#include <QtWidgets/QWidget>

namespace pdv::ui {

class AppContext;
class SecaoImpressao;

// "/configuracoes": the preferences of this computer (theme, interface density, receipt
// printer, store identity). Every change is written into its store at once, which saves
// it; there is no save button. An operator changes them only as the owner's rules allow.
class TelaConfiguracoes : public QWidget {
    Q_OBJECT
public:
    TelaConfiguracoes(AppContext &ctx, QWidget *parent);

    SecaoImpressao *impressao() const { return m_impressao; }

private:
    SecaoImpressao *m_impressao = nullptr;
};

} // namespace pdv::ui
