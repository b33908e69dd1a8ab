#pragma once

#include "core/domain/Produto.h"

#include <QtCore/QObject>
#include <QtCore/QTimer>

#include <functional>
#include <optional>
#include <vector>

namespace pdv::ui {

// The product search of the sale screen, without widgets: the text, the type-ahead
// results and the highlighted row. Typing waits 150 ms before a lookup; every lookup and
// every reset takes a new sequence number, so an answer that comes back after a newer
// one started (or after the text became too short) is dropped. Enter goes straight to
// the exact barcode, then to the first match, so a scanner's code followed by Enter adds
// its product at once, whatever type-ahead lookup is pending or in flight. A quantity
// before the code ("3*7891000100011", "3x…") adds that many units of what Enter finds for
// the code alone; the type-ahead then lists the code's matches.
class BuscaProdutos : public QObject {
    Q_OBJECT
public:
    // The two reads, replaceable by tests (a slow lookup, a failing one). They run off
    // the GUI thread.
    using Filtro = std::function<std::vector<Produto>(const QString &)>;
    using PorCodigo = std::function<std::optional<Produto>(const QString &)>;

    static constexpr int kAtrasoMs = 150;

    explicit BuscaProdutos(QObject *parent = nullptr);
    void setConsultas(Filtro filtro, PorCodigo porCodigo);

    const QString &texto() const { return m_texto; }
    const std::vector<Produto> &resultados() const { return m_resultados; }
    int destaque() const { return m_destaque; }

    void setTexto(const QString &texto);
    void enter();
    // Arrow keys: moves the highlight with wrap-around (Up from none goes to the last row).
    void mover(int passo);
    void destacar(int linha);
    void escolher(int linha);

signals:
    void textoMudou(const QString &texto); // when the search itself clears the field
    void resultadosMudaram();
    void destaqueMudou(int linha);
    void escolhido(const Produto &produto, qint64 quantidade);
    void falhou(const QString &mensagem, const QString &titulo);
    // Enter found nothing for this code (the text stays in the field).
    void naoEncontrado(const QString &codigo);

private:
    void consultar(const QString &q);
    void setResultados(std::vector<Produto> resultados);
    // 1, or the quantity before "*"/"x"; nothing (and the refusal shown) when it does not read.
    std::optional<qint64> quantidadePedida();
    void adicionarELimpar(const Produto &produto, qint64 quantidade, const QString &textoBuscado);

    Filtro m_filtro;
    PorCodigo m_porCodigo;
    QString m_texto;
    std::vector<Produto> m_resultados;
    int m_destaque = -1;
    quint64 m_sequencia = 0;
    QTimer m_atraso;
};

} // namespace pdv::ui
