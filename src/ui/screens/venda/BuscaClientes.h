#pragma once

#include "core/domain/Cliente.h"

#include <QtCore/QObject>

#include <vector>

namespace pdv::ui {

// The customer search of the sale screen: from two characters on, the customers whose
// name, phone or e-mail hold the text, at once; a failure just shows no list.
class BuscaClientes : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    const std::vector<Cliente> &resultados() const { return m_resultados; }
    int destaque() const { return m_destaque; }

    void setTexto(const QString &texto);
    void mover(int passo);
    void destacar(int linha);
    // Enter: the highlighted customer, or the first one.
    void enter();
    void escolher(int linha);
    void limpar();

signals:
    void resultadosMudaram();
    void destaqueMudou(int linha);
    void escolhido(const Cliente &cliente);

private:
    void setResultados(std::vector<Cliente> resultados);

    std::vector<Cliente> m_resultados;
    int m_destaque = -1;
    quint64 m_sequencia = 0;
};

} // namespace pdv::ui
