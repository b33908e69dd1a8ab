#pragma once

#include "core/domain/Produto.h"

#include <QtWidgets/QWidget>

#include <optional>

class QStackedWidget;

namespace pdv::ui {

class AppContext;

// "/produtos/[id]": one product's details, read-only, with the way to its edit form.
class TelaDetalheProduto : public QWidget {
    Q_OBJECT
public:
    TelaDetalheProduto(AppContext &ctx, const QString &rotaId, QWidget *parent);

private:
    void mostrar(const Produto &p);

    AppContext &m_ctx;
    QStackedWidget *m_paginas = nullptr;
};

} // namespace pdv::ui
