#pragma once

#include "core/auth/Permissoes.h"
#include "core/domain/Promocao.h"
#include "core/repositories/PromocaoRepository.h"

#include <optional>
#include <vector>

namespace pdv {

// The promotions as the screens read and switch them; saving one goes through
// FormularioPromocao. Blocking.
class PromocaoService {
public:
    // The promotions running now, the sale screen's price rules.
    std::vector<Promocao> listAtivas() const { return m_promocoes.listAtivas(); }
    // Every promotion with its product's name, for the promotions list.
    std::vector<Promocao> listComProduto() const { return m_promocoes.listComProduto(); }
    std::optional<Promocao> getById(qint64 id) const { return m_promocoes.getById(id); }
    std::optional<Promocao> getByProdutoId(qint64 produtoId) const { return m_promocoes.getByProdutoId(produtoId); }
    // Switching a promotion off and deleting one are gated acts; switching one on is not.
    void setAtivo(qint64 id, bool ativo, const Solicitante &quem) const;
    void remove(qint64 id, const Solicitante &quem) const;
    // "Desativar a promoção #3", here and in the promotion's form.
    static PedidoAto pedidoDesativacao(qint64 id);

private:
    PromocaoRepository m_promocoes;
};

} // namespace pdv
