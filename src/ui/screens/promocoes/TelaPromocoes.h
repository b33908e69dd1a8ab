#pragma once

#include "core/domain/Promocao.h"

#include <QtWidgets/QWidget>

#include <optional>


namespace pdv::ui {

class AppContext;
class PromocoesModel;
class TabelaComAviso;

// "/promocoes": every promotion, active ones first; a click on the status switches it on
// or off (switching one on switches the product's other one off), edit and delete.
class TelaPromocoes : public QWidget {
    Q_OBJECT
public:
    TelaPromocoes(AppContext &ctx, QWidget *parent);

    PromocoesModel *model() const { return m_model; }
    TabelaComAviso *tabela() const { return m_tabela; }

private:
    void carregar();
    std::optional<Promocao> selecionada() const;
    void alternar(const Promocao &p);
    void excluir(const Promocao &p);
    void editar(const Promocao &p);

    AppContext &m_ctx;
    PromocoesModel *m_model = nullptr;
    TabelaComAviso *m_tabela = nullptr;
};

} // namespace pdv::ui
