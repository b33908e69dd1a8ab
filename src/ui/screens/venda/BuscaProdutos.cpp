/*
 * Turns typed or scanned text into a chosen product and quantity. Typing takes the slow path:
 * setTexto starts the timer, which calls consultar, which fills the list. Enter cancels that path
 * and either adds the highlighted row or runs its own lookup, and both ways end in
 * adicionarELimpar. The reads run in the background, while the text, list, highlight and sequence
 * number are touched in the callbacks and methods of this object.
 */
#include "ui/screens/venda/BuscaProdutos.h"

#include "core/Failure.h"
#include "core/domain/QuantidadeVezesCodigo.h"
#include "core/services/ProdutoService.h"
#include "ui/common/RunAsync.h"

namespace pdv::ui {

namespace {

const QString kTituloBusca = QStringLiteral("Busca");
const QString kFalhaBusca = QStringLiteral("Erro ao buscar produtos.");

// What is looked up for the text: the code of "3*código", else the text itself.
QString consulta(const QString &texto)
{
    const std::optional<QuantidadeVezesCodigo> forma = separarQuantidadeVezesCodigo(texto);
    return forma ? forma->codigo : texto.trimmed();
}

} // namespace

BuscaProdutos::BuscaProdutos(QObject *parent)
    : QObject(parent), m_filtro([](const QString &q) { return ProdutoService().getAll(q); }),
      m_porCodigo([](const QString &c) { return ProdutoService().getByCodigoBarras(c); })
{
    m_atraso.setSingleShot(true);
    m_atraso.setInterval(kAtrasoMs);
    // The text is read when the timer fires, and start() on a running timer begins the wait again,
    // so a burst of keys leads to one lookup for the final text.
    connect(&m_atraso, &QTimer::timeout, this, [this] { consultar(consulta(m_texto)); });
}

void BuscaProdutos::setConsultas(Filtro filtro, PorCodigo porCodigo)
{
    // A lookup already started keeps its own copies of the old functions; these serve the next
    // ones.
    m_filtro = std::move(filtro);
    m_porCodigo = std::move(porCodigo);
}

void BuscaProdutos::setTexto(const QString &texto)
{
    if (texto == m_texto)
        return;
    m_texto = texto;
    destacar(-1);
    m_atraso.stop();
    // The length that counts is the code's, so "3*78" is looked up by "78" and "3*7" is too short.
    // Raising the number also drops an answer still in flight.
    if (consulta(texto).size() < 2) {
        ++m_sequencia;
        setResultados({});
        return;
    }
    m_atraso.start();
}

void BuscaProdutos::consultar(const QString &q)
{
    const quint64 minha = ++m_sequencia;
    // The function and the text are copied into the task, so later changes to the members do not
    // reach it in the background.
    runAsync(
        this, [filtro = m_filtro, q] { return filtro(q); },
        [this, minha](const AsyncResult<std::vector<Produto>> &r) {
            if (minha != m_sequencia)
                return; // a newer lookup or a reset came after this one
            if (!r.ok()) {
                setResultados({});
                // A rule error is only shown; other failures are logged with their detail as well.
                if (!r.ruleError)
                    qWarning().noquote() << "Falha ao buscar produtos:" << r.error;
                emit falhou(r.messageOr(kFalhaBusca), kTituloBusca);
                return;
            }
            setResultados(*r.value);
        });
}

void BuscaProdutos::setResultados(std::vector<Produto> resultados)
{
    m_resultados = std::move(resultados);
    m_destaque = -1;
    emit resultadosMudaram();
    emit destaqueMudou(-1);
}

void BuscaProdutos::enter()
{
    // The pending and running type-ahead lookups are dropped first, so that a late list cannot
    // appear after the product has been added.
    m_atraso.stop();
    ++m_sequencia;
    if (m_texto.trimmed().isEmpty())
        return;
    const std::optional<qint64> quantidade = quantidadePedida();
    if (!quantidade)
        return;
    // A highlighted row is taken straight from the list, without another lookup.
    if (m_destaque >= 0 && size_t(m_destaque) < m_resultados.size()) {
        adicionarELimpar(m_resultados[size_t(m_destaque)], *quantidade, m_texto);
        return;
    }
    const QString q = consulta(m_texto);
    const QString buscado = m_texto;
    runAsync(
        this,
        [porCodigo = m_porCodigo, filtro = m_filtro, q]() -> std::optional<Produto> {
            // The filter runs only when no barcode matches exactly, and its first row is then
            // taken.
            if (std::optional<Produto> exato = porCodigo(q))
                return exato;
            const std::vector<Produto> lista = filtro(q);
            return lista.empty() ? std::nullopt : std::optional<Produto>(lista.front());
        },
        [this, buscado, quantidade = *quantidade](const AsyncResult<std::optional<Produto>> &r) {
            if (!r.ok()) {
                if (!r.ruleError)
                    qWarning().noquote() << "Falha ao buscar produtos:" << r.error;
                emit falhou(r.messageOr(kFalhaBusca), kTituloBusca);
                return;
            }
            if (*r.value) {
                adicionarELimpar(**r.value, quantidade, buscado);
            } else if (m_texto == buscado) {
                ++m_sequencia;
                setResultados({}); // nothing found: the text stays to be corrected
                emit naoEncontrado(consulta(buscado));
            }
        });
}

std::optional<qint64> BuscaProdutos::quantidadePedida()
{
    const std::optional<QuantidadeVezesCodigo> forma = separarQuantidadeVezesCodigo(m_texto);
    if (!forma)
        return 1;
    try {
        return lerQuantidadeVezesCodigo(forma->quantidadeTexto);
    } catch (const RuleError &recusa) {
        emit falhou(recusa.message(), QStringLiteral("Quantidade")); // the text stays to be corrected
        return std::nullopt;
    }
}

// The product may be a reference into m_resultados and textoBuscado may be m_texto itself, so the
// signal and the comparison must come before the list and the text are cleared.
void BuscaProdutos::adicionarELimpar(const Produto &produto, qint64 quantidade, const QString &textoBuscado)
{
    emit escolhido(produto, quantidade);
    // When more has been typed since (the next scan already arriving), that text is the
    // next search and stays.
    if (m_texto != textoBuscado)
        return;
    m_atraso.stop();
    ++m_sequencia;
    m_texto.clear();
    setResultados({});
    // m_texto is already empty here, so a field that passes its cleared text back to setTexto
    // causes no further work.
    emit textoMudou(m_texto);
}

void BuscaProdutos::mover(int passo)
{
    const int n = int(m_resultados.size());
    if (n == 0)
        return;
    int proximo;
    if (m_destaque < 0)
        proximo = passo > 0 ? 0 : n - 1;
    else
        proximo = ((m_destaque + passo) % n + n) % n;
    // Stepping wraps at both ends: with 5 rows, +1 from row 4 gives 0 and -1 from row 0 gives 4.
    destacar(proximo);
}

void BuscaProdutos::destacar(int linha)
{
    if (linha >= int(m_resultados.size()))
        linha = -1;
    if (linha == m_destaque)
        return;
    m_destaque = linha;
    emit destaqueMudou(linha);
}

void BuscaProdutos::escolher(int linha)
{
    if (linha < 0 || size_t(linha) >= m_resultados.size())
        return;
    // A quantity that cannot be read adds nothing; quantidadePedida has already reported it.
    if (const std::optional<qint64> quantidade = quantidadePedida())
        adicionarELimpar(m_resultados[size_t(linha)], *quantidade, m_texto);
}

} // namespace pdv::ui
