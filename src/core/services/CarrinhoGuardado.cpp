/*
 * Keeps the sale in progress in a JSON file in the data folder and brings it back later.
 * conteudoCarrinhoGuardado turns the cart and its credits into bytes, and gravarCarrinhoGuardado
 * puts them on the disk; empty bytes are the agreed sign between them that there is no sale, and
 * remove the file. recuperarCarrinhoGuardado reads the file through lerVenda and looks each
 * product up again in the database. A file that does not read as a sale is logged and deleted.
 */
#include "core/services/CarrinhoGuardado.h"

#include "core/Failure.h"
#include "core/platform/KnownFolders.h"
#include "core/platform/SoDono.h"
#include "core/repositories/ProdutoRepository.h"

#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSaveFile>

namespace pdv {

namespace {

// Written to the file and compared for equality on reading, so raising it makes lerVenda refuse
// the sales saved before, which are then deleted.
constexpr int kVersao = 1;

QString caminhoCarrinhoGuardado()
{
    const QString pasta = appDataFolder();
    if (pasta.isEmpty())
        throw BareError(QStringLiteral("Não foi possível resolver o diretório de dados."));
    return QDir(pasta).filePath(QStringLiteral("venda-em-andamento.json"));
}

// These words are stored in the file and must stay the ones lerVenda accepts, or a saved sale is
// refused.
QString textoModo(DescontoModo modo)
{
    return modo == DescontoModo::percentual ? QStringLiteral("percentual") : QStringLiteral("valor");
}

// A line of the file, or nothing when it does not read as one.
struct LinhaSalva {
    qint64 produtoId = 0;
    QString nome;
    qint64 quantidade = 0;
    DescontoModo modo = DescontoModo::valor;
    // The discount as it was typed, not a computed amount; `modo` tells how to read it.
    QString desconto;
};

struct VendaSalva {
    std::vector<LinhaSalva> linhas;
    QStringList vales;
};

// A sale holds a handful of credits; a longer list is not one this program wrote.
constexpr qsizetype kMaximoVales = 50;

// All or nothing: one bad line or credit refuses the entire file, so a sale does not come back
// with a part silently missing.
std::optional<VendaSalva> lerVenda(const QByteArray &conteudo)
{
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(conteudo, &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject raiz = doc.object();
    // A missing version reads as 0 and is refused too.
    if (raiz.value(u"versao").toInt() != kVersao || !raiz.value(u"itens").isArray())
        return std::nullopt;
    VendaSalva venda;
    std::vector<LinhaSalva> &linhas = venda.linhas;
    for (const QJsonValue &valor : raiz.value(u"itens").toArray()) {
        const QJsonObject o = valor.toObject();
        LinhaSalva l;
        // A missing or mistyped number reads as 0, which the range checks below refuse. The name
        // is not checked, since it only serves to report a product that no longer exists.
        l.produtoId = o.value(u"produto_id").toInteger();
        l.nome = o.value(u"nome").toString();
        l.quantidade = o.value(u"quantidade").toInteger();
        const QString modo = o.value(u"desconto_modo").toString();
        if (l.produtoId <= 0 || l.quantidade < 1 || (modo != u"valor" && modo != u"percentual") ||
            !o.value(u"desconto").isString())
            return std::nullopt;
        l.modo = modo == u"percentual" ? DescontoModo::percentual : DescontoModo::valor;
        l.desconto = o.value(u"desconto").toString();
        linhas.push_back(l);
    }
    // Written since the credits joined the file; a file without them is a cart alone.
    const QJsonValue vales = raiz.value(u"vales");
    if (!vales.isUndefined()) {
        if (!vales.isArray() || vales.toArray().size() > kMaximoVales)
            return std::nullopt;
        for (const QJsonValue &codigo : vales.toArray()) {
            if (!codigo.isString() || codigo.toString().trimmed().isEmpty())
                return std::nullopt;
            venda.vales.append(codigo.toString());
        }
    }
    return venda;
}

// Deleting the file keeps the next recovery from stumbling over the same content again.
void ignorar(const QString &caminho, const QString &motivo)
{
    qWarning().noquote() << "Venda em andamento ignorada:" << motivo;
    QFile::remove(caminho);
}

} // namespace

QByteArray conteudoCarrinhoGuardado(const Carrinho &carrinho, const QStringList &vales)
{
    // Credits without products still count as a sale: the file then has an empty "itens" list,
    // which lerVenda accepts.
    if (carrinho.vazio() && vales.isEmpty())
        return {};
    QJsonArray itens;
    for (const ItemCarrinho &i : carrinho.itens()) {
        itens.append(QJsonObject{{QStringLiteral("produto_id"), i.produto.id},
                                 {QStringLiteral("nome"), i.produto.nome},
                                 {QStringLiteral("quantidade"), i.quantidade},
                                 {QStringLiteral("desconto_modo"), textoModo(i.descontoModo)},
                                 {QStringLiteral("desconto"), i.descontoInput}});
    }
    QJsonObject raiz{{QStringLiteral("versao"), kVersao}, {QStringLiteral("itens"), itens}};
    if (!vales.isEmpty())
        raiz.insert(QStringLiteral("vales"), QJsonArray::fromStringList(vales));
    return QJsonDocument(raiz).toJson(QJsonDocument::Compact);
}

void gravarCarrinhoGuardado(const QByteArray &conteudo)
{
    const QString caminho = caminhoCarrinhoGuardado();
    if (conteudo.isEmpty()) {
        QFile::remove(caminho);
        return;
    }
    // QSaveFile writes a temporary file, syncs it and renames it over the old one: the
    // file on the disk is always one whole cart, the last or the one before.
    QSaveFile arquivo(caminho);
    // The chain stops at the first failure, so a short write does not reach commit() and the
    // previous file stays in place.
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(conteudo) != conteudo.size() || !arquivo.commit())
        throw BareError(QStringLiteral("Falha ao guardar a venda em andamento: ") + arquivo.errorString());
    arquivoSoDoDono(caminho);
}

std::optional<CarrinhoRecuperado> recuperarCarrinhoGuardado()
{
    const QString caminho = caminhoCarrinhoGuardado();
    QFile arquivo(caminho);
    if (!arquivo.exists())
        return std::nullopt;
    if (!arquivo.open(QIODevice::ReadOnly)) {
        ignorar(caminho, arquivo.errorString());
        return std::nullopt;
    }
    // Reads at most 1 MiB, which bounds the memory used; a JSON object cut off there does not
    // parse and is discarded.
    const QByteArray conteudo = arquivo.read(1 << 20);
    // Closed before `ignorar` may delete it, as Windows does not remove a file that is still open.
    arquivo.close();
    const auto salva = lerVenda(conteudo);
    if (!salva) {
        ignorar(caminho, QStringLiteral("o arquivo %1 não pôde ser lido (%2 bytes)").arg(caminho).arg(conteudo.size()));
        return std::nullopt;
    }
    CarrinhoRecuperado venda;
    venda.vales = salva->vales;
    const ProdutoRepository produtos;
    for (const LinhaSalva &l : salva->linhas) {
        const std::optional<Produto> produto = produtos.getById(l.produtoId);
        // A product that is gone or inactive is left out of the cart and named in `deixados`: by
        // its current name if the row still exists, otherwise by the name saved in the file.
        if (!produto || !produto->ativo) {
            venda.deixados.append(produto ? produto->nome : l.nome);
            continue;
        }
        // The product comes from the database as it is now; only the quantity and the discount
        // come from the file.
        venda.itens.push_back({*produto, l.quantidade, l.modo, l.desconto});
    }
    return venda;
}

} // namespace pdv
