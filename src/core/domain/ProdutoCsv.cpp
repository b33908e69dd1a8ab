#include "core/domain/ProdutoCsv.h"

#include "core/Failure.h"
#include "core/text/Csv.h"
#include "core/text/MoneyText.h"
#include "core/text/TextoComparavel.h"

#include <QtCore/QHash>
#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

#include <algorithm>
#include <cmath>

namespace pdv {

namespace {

enum class Campo { Nome, Sku, CodigoBarras, Categoria, PrecoVenda, Custo, Estoque, Ativo, Descricao, Cor, Material };

const QHash<QString, Campo> &aliases()
{
    static const QHash<QString, Campo> tabela = [] {
        QHash<QString, Campo> t;
        const auto add = [&t](Campo campo, std::initializer_list<const char *> nomes) {
            for (const char *nome : nomes)
                t.insert(QString::fromUtf8(nome), campo);
        };
        add(Campo::Nome, {"nome", "name", "produto"});
        add(Campo::Sku, {"sku"});
        add(Campo::CodigoBarras, {"codigo de barras", "codigo_barras", "codigo barras", "ean", "barras"});
        add(Campo::Categoria, {"categoria", "category"});
        add(Campo::PrecoVenda, {"preco de venda", "preco_venda", "preco venda", "preco", "valor"});
        add(Campo::Custo, {"preco de custo", "custo", "cost"});
        add(Campo::Estoque, {"estoque", "estoque atual", "estoque_atual", "quantidade", "qtd", "qtde"});
        add(Campo::Ativo, {"ativo", "active", "status"});
        add(Campo::Descricao, {"descricao", "description", "obs"});
        add(Campo::Cor, {"cor", "color"});
        add(Campo::Material, {"material"});
        return t;
    }();
    return tabela;
}

using Linha = QStringList;

// The text a stretch at a time (false at its end): a text in memory, or a file's bytes
// decoded as they are read.
using ProximoTrecho = std::function<bool(QString &trecho)>;

// Reads the text one record at a time (a quoted cell may span lines and stretches), so
// the file is never held as a whole text nor twice over as rows of cells. Each cell is
// kept at its own size: a product file holds millions of them.
class LeitorLinhas {
public:
    explicit LeitorLinhas(ProximoTrecho proximoTrecho) : m_proximoTrecho(std::move(proximoTrecho)) {}

    // A U+FEFF at the start (a byte-order mark left in the text) is not part of the header.
    void pularMarca()
    {
        if (temAdiante(0) && m_buf.at(m_pos) == QChar(0xFEFF))
            ++m_pos;
    }

    // Nothing but white space to the end of the text.
    bool soEspacos()
    {
        for (qsizetype k = 0; temAdiante(k); ++k) {
            if (!m_buf.at(m_pos + k).isSpace())
                return false;
        }
        return true;
    }

    // ";" or ",": whichever splits the first line into more pieces, ";" on a tie.
    void detectarDelimitador()
    {
        qsizetype fim = 0;
        while (temAdiante(fim) && m_buf.at(m_pos + fim) != u'\n' && m_buf.at(m_pos + fim) != u'\r')
            ++fim;
        const QStringView primeira = QStringView(m_buf).sliced(m_pos, fim);
        m_delimitador = primeira.count(u',') > primeira.count(u';') ? QLatin1Char(',') : QLatin1Char(';');
    }

    // The next record, or false at the end. Throws RuleError when a quote opened on some
    // line is never closed: every later row would silently fall into that one cell.
    bool proxima(Linha &linha)
    {
        if (m_fim)
            return false;
        linha.clear();
        m_textoAlemDasColunas = false;
        m_campo.resize(0); // keeps its room for the next cells
        bool entreAspas = false;
        qint64 linhaDaAspa = 0;
        for (; temAdiante(0); ++m_pos) {
            const QChar c = m_buf.at(m_pos);
            if (entreAspas) {
                if (c == u'"') {
                    if (temAdiante(1) && m_buf.at(m_pos + 1) == u'"') {
                        m_campo.append(u'"');
                        ++m_pos;
                    } else {
                        entreAspas = false;
                    }
                } else if (c == u'\r' || c == u'\n') {
                    contarQuebra(c);
                    m_campo.append(c);
                } else {
                    m_pos = copiarCorrida(m_pos, false) - 1;
                }
            } else if (c == u'"') {
                entreAspas = true;
                linhaDaAspa = m_linhaFisica;
            } else if (c == m_delimitador) {
                fecharCampo(linha);
            } else if (c == u'\r' || c == u'\n') {
                if (c == u'\r' && temAdiante(1) && m_buf.at(m_pos + 1) == u'\n')
                    ++m_pos;
                ++m_pos;
                ++m_linhaFisica;
                fecharCampo(linha);
                return true;
            } else {
                m_pos = copiarCorrida(m_pos, true) - 1;
            }
        }
        if (entreAspas)
            throw RuleError(QStringLiteral("A linha %1 abre aspas (\") que não se fecham até o fim do arquivo. "
                                           "Corrija o arquivo e importe de novo: nada foi importado.")
                                .arg(linhaDaAspa));
        m_fim = true;
        fecharCampo(linha);
        return true;
    }

private:
    // Whether the character `k` places ahead of the current one is there, taking in the
    // next stretches as needed (the part already read is let go then).
    bool temAdiante(qsizetype k)
    {
        while (m_pos + k >= m_buf.size()) {
            QString trecho;
            if (!m_proximoTrecho(trecho))
                return false;
            if (m_pos > 0) {
                m_buf.remove(0, m_pos);
                m_pos = 0;
            }
            m_buf.append(trecho);
        }
        return true;
    }

    // Appends to the cell the characters from `inicio` that need no care (no quote, no line
    // end, and outside quotes no delimiter), up to the end of the stretch at hand; answers
    // where they stop.
    qsizetype copiarCorrida(qsizetype inicio, bool foraDeAspas)
    {
        qsizetype fim = inicio + 1;
        while (fim < m_buf.size()) {
            const QChar c = m_buf.at(fim);
            if (c == u'"' || c == u'\r' || c == u'\n' || (foraDeAspas && c == m_delimitador))
                break;
            ++fim;
        }
        m_campo.append(QStringView(m_buf).sliced(inicio, fim - inicio));
        return fim;
    }

public:
    // The last record had text past MAXIMO_COLUNAS_CSV_PRODUTOS cells (not kept).
    bool textoAlemDasColunas() const { return m_textoAlemDasColunas; }

private:
    // The cell read so far joins the row, copied at its size (the buffer stays for the next);
    // past the last column it is dropped.
    void fecharCampo(Linha &linha)
    {
        if (linha.size() >= MAXIMO_COLUNAS_CSV_PRODUTOS)
            m_textoAlemDasColunas = m_textoAlemDasColunas || !QStringView(m_campo).trimmed().isEmpty();
        else
            linha.append(m_campo.isEmpty() ? QString() : QString(m_campo.constData(), m_campo.size()));
        m_campo.resize(0);
    }

    void contarQuebra(QChar c)
    {
        // CR LF counts once: at its LF.
        if (c == u'\n' || (c == u'\r' && !(temAdiante(1) && m_buf.at(m_pos + 1) == u'\n')))
            ++m_linhaFisica;
    }

    ProximoTrecho m_proximoTrecho;
    QString m_buf; // the stretch being read, from a little before m_pos
    qsizetype m_pos = 0;
    QChar m_delimitador = QLatin1Char(';');
    QString m_campo;
    qint64 m_linhaFisica = 1;
    bool m_fim = false;
    bool m_textoAlemDasColunas = false;
};

// A value a column repeats across the file (a category, a colour, a material) shared by
// every row that holds it rather than copied into each; the first thousand distinct ones
// are remembered.
class ValoresRepetidos {
public:
    QString compartilhado(const QString &valor)
    {
        if (valor.isEmpty())
            return valor;
        const auto visto = m_vistos.constFind(valor);
        if (visto != m_vistos.constEnd())
            return *visto;
        if (m_vistos.size() < 1000)
            m_vistos.insert(valor);
        return valor;
    }

private:
    QSet<QString> m_vistos;
};

// 250000 → "250.000".
QString emPortugues(qint64 n)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(n);
}

bool linhaEmBranco(const Linha &linha)
{
    for (const QString &celula : linha) {
        if (!celula.trimmed().isEmpty())
            return false;
    }
    return true;
}

QString semEspacos(const QString &texto)
{
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto) {
        if (!c.isSpace())
            r.append(c);
    }
    return r;
}

std::optional<QString> opcional(const QString &texto)
{
    return texto.isEmpty() ? std::nullopt : std::optional<QString>(texto);
}

// A cell's value as the row's error quotes it; a runaway cell is cut short.
QString citado(const QString &valor)
{
    constexpr qsizetype kMaximo = 40;
    return u'"' + (valor.size() > kMaximo ? valor.left(kMaximo - 1) + u'…' : valor) + u'"';
}

// "custo vazio" or "custo "12,9O" inválido".
QString valorRecusado(const QString &coluna, const QString &valor)
{
    return valor.isEmpty() ? coluna + QStringLiteral(" vazio")
                           : QStringLiteral("%1 %2 inválido").arg(coluna, citado(valor));
}

// A price whose only separator is followed by exactly three digits ("1.234", "1,234"): the
// import cannot tell a thousand from one real, so it refuses the row naming it.
bool precoAmbiguoCsv(const QString &texto)
{
    // "1.234" or "1,234": one separator followed by exactly three digits is a thousand in
    // one spreadsheet and one real and some in another.
    QString t = semEspacos(texto);
    if (t.startsWith(QStringLiteral("R$"), Qt::CaseInsensitive))
        t = t.mid(2);
    static const QRegularExpression forma(QStringLiteral("\\A[0-9]+[.,][0-9]{3}\\z"));
    return forma.match(t).hasMatch();
}

} // namespace

QString textoDaCelulaCsv(const QString &celula)
{
    return apostrofosAntesDeSinal(celula) ? celula.mid(1) : celula;
}

QString ErroLinhaCsv::frase() const
{
    const QString onde =
        nome.isEmpty() ? QStringLiteral("Linha %1").arg(linha) : QStringLiteral("Linha %1 (%2)").arg(linha).arg(nome);
    return QStringLiteral("%1: %2.").arg(onde, motivo);
}

std::optional<qint64> lerEstoqueCsv(const QString &texto)
{
    // Read exactly, as the form and the export write it: a whole number, below zero too (a
    // sale may take the stock there); decimals are dropped ("3,7" → 3).
    const QString t = semEspacos(texto);
    if (t.isEmpty())
        return 0;
    static const QRegularExpression forma(QStringLiteral("\\A([+-]?)([0-9]+)(?:[.,][0-9]*)?\\z"));
    const QRegularExpressionMatch m = forma.match(t);
    if (!m.hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 n = m.captured(2).toLongLong(&ok);
    if (!ok)
        return std::nullopt; // beyond 64 bits: refused rather than wrapped around
    return m.captured(1) == u"-" ? -n : n;
}

std::optional<qsizetype> colunaCodigoBarrasCsv(const QStringList &cabecalho)
{
    for (qsizetype i = 0; i < cabecalho.size(); ++i) {
        const auto it = aliases().constFind(textoComparavel(cabecalho[i]));
        if (it != aliases().constEnd() && *it == Campo::CodigoBarras)
            return i;
    }
    return std::nullopt;
}

CodigoBarrasCsv lerCodigoBarrasCsv(const QString &texto)
{
    QString t = texto.trimmed();
    // The ="…" form the export writes (so a spreadsheet keeps the code as text): a string
    // constant with its own quotes doubled. Its content is what was stored, never a number a
    // spreadsheet rewrote.
    if (t.size() >= 3 && t.startsWith(QStringLiteral("=\"")) && t.endsWith(u'"')) {
        const QString dentro = t.mid(2, t.size() - 3);
        QString semDobro = dentro;
        semDobro.replace(QStringLiteral("\"\""), QStringLiteral("\""));
        if (QString(dentro).remove(QStringLiteral("\"\"")).contains(u'"'))
            semDobro = dentro; // not a string constant: the cell as it is
        semDobro = semDobro.trimmed();
        return semDobro.isEmpty() ? CodigoBarrasCsv{} : CodigoBarrasCsv{semDobro, std::nullopt};
    }
    if (t.isEmpty())
        return {};
    // Scientific notation needs an exponent mark: most codes skip the pattern altogether.
    static const QRegularExpression cientifica(QStringLiteral("^\\d+([.,]\\d+)?[eE]\\+?\\d+$"));
    if (t.contains(u'e', Qt::CaseInsensitive) && cientifica.match(semEspacos(t)).hasMatch())
        return {std::nullopt,
                QStringLiteral("código de barras %1 corrompido pelo Excel (notação científica) — no Excel, formate "
                               "a coluna como Texto antes de digitar/colar, ou importe via .txt")
                    .arg(citado(t))};
    return {t, std::nullopt};
}

bool lerAtivoCsv(const QString &texto)
{
    static const QSet<QString> inativos{QStringLiteral("não"), QStringLiteral("nao"),   QStringLiteral("n"),
                                        QStringLiteral("0"),   QStringLiteral("false"), QStringLiteral("inativo"),
                                        QStringLiteral("no")};
    return !inativos.contains(texto.trimmed().toLower());
}

namespace {

ResultadoCsvProdutos lerProdutos(LeitorLinhas &leitor)
{
    ResultadoCsvProdutos resultado;
    leitor.pularMarca();
    if (leitor.soEspacos()) {
        resultado.cabecalhoInvalido = QStringLiteral("O arquivo está vazio.");
        return resultado;
    }

    leitor.detectarDelimitador();
    Linha cabecalho;
    Linha linha;
    try {
        leitor.proxima(cabecalho);
    } catch (const RuleError &e) {
        resultado.cabecalhoInvalido = e.message();
        return resultado;
    }

    if (leitor.textoAlemDasColunas()) {
        resultado.cabecalhoInvalido = QStringLiteral("O cabeçalho tem mais de %1 colunas: este não é um arquivo de "
                                                     "produtos.")
                                          .arg(emPortugues(MAXIMO_COLUNAS_CSV_PRODUTOS));
        return resultado;
    }
    resultado.cabecalho = cabecalho;
    QHash<Campo, qsizetype> colunas;
    for (qsizetype i = 0; i < cabecalho.size(); ++i) {
        const auto it = aliases().constFind(textoComparavel(cabecalho[i]));
        if (it != aliases().constEnd() && !colunas.contains(*it))
            colunas.insert(*it, i);
    }

    QStringList faltando;
    if (!colunas.contains(Campo::Nome))
        faltando.append(QStringLiteral("Nome"));
    if (!colunas.contains(Campo::PrecoVenda))
        faltando.append(QStringLiteral("Preço de venda"));
    if (!colunas.contains(Campo::Custo))
        faltando.append(QStringLiteral("Custo"));
    if (!faltando.isEmpty()) {
        resultado.cabecalhoInvalido = QStringLiteral("O cabeçalho não tem as colunas obrigatórias: %1.\n\n"
                                                     "Dica: gere um modelo clicando em \"Exportar\" nesta tela.")
                                          .arg(faltando.join(QStringLiteral(", ")));
        return resultado;
    }

    QSet<QString> skusVistos;
    ValoresRepetidos categorias, cores, materiais;
    qint64 numero = 1;
    while (true) {
        try {
            if (!leitor.proxima(linha))
                break;
        } catch (const RuleError &e) {
            // Nothing of a file with an open quote is imported: its rows cannot be told apart.
            resultado = {};
            resultado.cabecalhoInvalido = e.message();
            return resultado;
        }
        ++numero;
        if (linhaEmBranco(linha) && !leitor.textoAlemDasColunas())
            continue;
        if (++resultado.totalDados > MAXIMO_LINHAS_CSV_PRODUTOS) {
            resultado = {};
            resultado.cabecalhoInvalido =
                QStringLiteral("O arquivo tem mais de %1 linhas de produtos. Divida-o em arquivos menores e importe "
                               "um de cada vez: nada foi importado.")
                    .arg(emPortugues(MAXIMO_LINHAS_CSV_PRODUTOS));
            return resultado;
        }
        const auto celula = [&](Campo campo) {
            const qsizetype coluna = colunas.value(campo, -1);
            return coluna >= 0 && coluna < linha.size() ? textoDaCelulaCsv(linha[coluna].trimmed()) : QString();
        };

        QStringList problemas;
        ProdutoInput p;
        p.nome = celula(Campo::Nome);
        if (p.nome.isEmpty())
            problemas.append(QStringLiteral("nome vazio"));
        if (leitor.textoAlemDasColunas())
            problemas.append(QStringLiteral("texto depois da coluna %1").arg(emPortugues(MAXIMO_COLUNAS_CSV_PRODUTOS)));
        p.sku = celula(Campo::Sku).toUpper();
        const auto lerPreco = [&](const QString &coluna, const QString &valorLido) -> std::optional<Cents> {
            if (precoAmbiguoCsv(valorLido)) {
                problemas.append(QStringLiteral("%1 %2 ambíguo (mil ou um real?): escreva com duas casas "
                                                "decimais, como 1234,00 ou 1,23")
                                     .arg(coluna, citado(valorLido)));
                return std::nullopt;
            }
            const std::optional<Cents> valor = lerReais(valorLido);
            if (!valor)
                problemas.append(valorRecusado(coluna, valorLido));
            return valor;
        };
        const auto preco = lerPreco(QStringLiteral("preço de venda"), celula(Campo::PrecoVenda));
        const auto custo = lerPreco(QStringLiteral("custo"), celula(Campo::Custo));
        const QString estoqueTexto = celula(Campo::Estoque);
        const auto estoque = lerEstoqueCsv(estoqueTexto);
        if (!estoque)
            problemas.append(valorRecusado(QStringLiteral("estoque"), estoqueTexto));
        const CodigoBarrasCsv barras = lerCodigoBarrasCsv(celula(Campo::CodigoBarras));
        if (barras.erro)
            problemas.append(*barras.erro);
        if (problemas.isEmpty() && !p.sku.isEmpty() && skusVistos.contains(p.sku))
            problemas.append(QStringLiteral("SKU %1 repetido no arquivo").arg(citado(p.sku)));

        if (!problemas.isEmpty()) {
            resultado.erros.push_back({numero, p.nome, problemas.join(QStringLiteral(", ")), std::move(linha)});
            continue;
        }
        if (!p.sku.isEmpty())
            skusVistos.insert(p.sku);

        p.codigo_barras = barras.valor;
        p.categoria = categorias.compartilhado(celula(Campo::Categoria));
        p.preco_venda = *preco;
        p.custo = *custo;
        p.estoque_atual = *estoque;
        p.ativo = lerAtivoCsv(celula(Campo::Ativo));
        p.descricao = opcional(celula(Campo::Descricao));
        p.cor = opcional(cores.compartilhado(celula(Campo::Cor)));
        p.material = opcional(materiais.compartilhado(celula(Campo::Material)));
        resultado.produtos.push_back(std::move(p));
    }
    return resultado;
}

} // namespace

ResultadoCsvProdutos parseProdutosCsv(const QString &texto, const ProgressoLeituraCsv &progresso)
{
    constexpr qsizetype kTrecho = 64 * 1024;
    if (progresso)
        progresso(0, texto.size());
    qsizetype lidos = 0;
    LeitorLinhas leitor([&](QString &trecho) {
        if (lidos >= texto.size())
            return false;
        const qsizetype n = std::min(kTrecho, texto.size() - lidos);
        trecho = texto.sliced(lidos, n);
        lidos += n;
        if (progresso)
            progresso(lidos, texto.size());
        return true;
    });
    return lerProdutos(leitor);
}

ResultadoCsvProdutos parseProdutosCsv(const BytesCsv &arquivo, const ProgressoLeituraCsv &progresso,
                                      qsizetype tamanhoTrecho)
{
    TrechosTextoCsv trechos(arquivo, tamanhoTrecho);
    if (progresso)
        progresso(0, trechos.total());
    LeitorLinhas leitor([&](QString &trecho) {
        if (!trechos.proximo(trecho))
            return false;
        if (progresso)
            progresso(trechos.lidos(), trechos.total());
        return true;
    });
    return lerProdutos(leitor);
}

} // namespace pdv
