#pragma once

#include "ui/common/Observable.h"
#include "ui/screens/configuracoes/SecaoConfiguracao.h"
#include "ui/widgets/OptionCards.h"

namespace pdv::ui {

// A section that is one choice among cards, kept in a typed store (theme, density) whose
// values are stored by code: `tabela` lists each value with its code, title and text.
// The store's value is highlighted and a click sets it.
class SecaoOpcoes : public SecaoConfiguracao {
    Q_OBJECT
public:
    template <typename Tabela, typename Valor>
    SecaoOpcoes(const QString &titulo, const QString &texto, const Tabela &tabela, Valor Tabela::value_type::*campo,
                Observable<Valor> &store, QWidget *parent = nullptr)
        : SecaoOpcoes(titulo, texto, cartoesDe(tabela), parent)
    {
        store.observe(this, [this, tabela, campo](Valor valor) {
            for (const auto &linha : tabela) {
                if (linha.*campo == valor)
                    m_cartoes->setSelected(QString::fromUtf16(linha.codigo));
            }
        });
        connect(m_cartoes, &OptionCards::selectedChanged, this, [&store, tabela, campo](const QString &codigo) {
            for (const auto &linha : tabela) {
                if (codigo == QStringView(linha.codigo))
                    store.set(linha.*campo);
            }
        });
    }

    OptionCards *cartoes() const { return m_cartoes; }

private:
    SecaoOpcoes(const QString &titulo, const QString &texto, const QList<OptionCards::Option> &opcoes,
                QWidget *parent);
    template <typename Tabela> static QList<OptionCards::Option> cartoesDe(const Tabela &tabela)
    {
        QList<OptionCards::Option> opcoes;
        for (const auto &linha : tabela)
            opcoes.append({QString::fromUtf16(linha.codigo), QString::fromUtf16(linha.titulo),
                           QString::fromUtf16(linha.descricao)});
        return opcoes;
    }

    OptionCards *m_cartoes = nullptr;
};

} // namespace pdv::ui
