/*
 * Looks customers up as the text changes and keeps the matches with one highlighted row. Each new
 * text and each clearing raises m_sequencia, and an answer is taken only while its own number is
 * still the latest, so slow answers cannot overwrite newer ones.
 */
#include "ui/screens/venda/BuscaClientes.h"

#include "core/services/ClienteService.h"
#include "ui/common/RunAsync.h"

namespace pdv::ui {

void BuscaClientes::setTexto(const QString &texto)
{
    destacar(-1);
    const quint64 minha = ++m_sequencia;
    const QString q = texto.trimmed();
    // The number has already gone up, so an answer in flight for a longer text cannot refill the
    // list emptied here.
    if (q.size() < 2) {
        setResultados({});
        return;
    }
    runAsync(
        this, [q] { return ClienteService().getAll(q); },
        [this, minha](const AsyncResult<std::vector<Cliente>> &r) {
            if (minha != m_sequencia)
                return;
            if (!r.ok())
                qWarning().noquote() << "Falha ao buscar clientes:" << r.error;
            setResultados(r.ok() ? *r.value : std::vector<Cliente>{});
        });
}

void BuscaClientes::setResultados(std::vector<Cliente> resultados)
{
    m_resultados = std::move(resultados);
    m_destaque = -1;
    emit resultadosMudaram();
    emit destaqueMudou(-1);
}

void BuscaClientes::mover(int passo)
{
    const int n = int(m_resultados.size());
    if (n == 0)
        return;
    // The double remainder keeps the row in range when stepping up: with 3 rows, from 0 by -1, it
    // gives -1, then 2, the last row.
    destacar(m_destaque < 0 ? (passo > 0 ? 0 : n - 1) : ((m_destaque + passo) % n + n) % n);
}

void BuscaClientes::destacar(int linha)
{
    if (linha >= int(m_resultados.size()))
        linha = -1;
    if (linha == m_destaque)
        return;
    m_destaque = linha;
    emit destaqueMudou(linha);
}

void BuscaClientes::enter()
{
    if (!m_resultados.empty())
        escolher(m_destaque >= 0 ? m_destaque : 0);
}

void BuscaClientes::escolher(int linha)
{
    if (linha < 0 || size_t(linha) >= m_resultados.size())
        return;
    // Copied because limpar() replaces the vector the customer lives in.
    const Cliente cliente = m_resultados[size_t(linha)];
    limpar();
    emit escolhido(cliente);
}

void BuscaClientes::limpar()
{
    ++m_sequencia;
    setResultados({});
}

} // namespace pdv::ui
