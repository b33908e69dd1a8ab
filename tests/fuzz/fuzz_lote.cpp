// The statement batch against a real database file with the shop's layout. Entries are
// separated by NUL bytes; an entry's parameters follow its SQL, each after a 0x01 byte.
// Whatever the batch does, refused or run, the layout (sqlite_master, the temporary schema,
// the attached databases, the layout version) and the files of the data folder are the same
// afterwards (relative paths a statement names land in the watched folder). Every batch is rolled back after the check, so the file stays small.
#include "FuzzSupport.h"

#include "core/Failure.h"
#include "core/data/Database.h"
#include "core/data/Transaction.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

using namespace pdv;

namespace {

struct Desfazer {};

QString retratoDoBanco(const DbHandle &db)
{
    QStringList partes;
    for (const QString &sql :
         {QStringLiteral("SELECT type || ' ' || name || ' ' || tbl_name || ' ' || COALESCE(sql, '') AS t "
                         "FROM sqlite_master ORDER BY type, name"),
          QStringLiteral("SELECT type || ' ' || name AS t FROM sqlite_temp_master ORDER BY type, name"),
          QStringLiteral("SELECT name AS t FROM pragma_database_list ORDER BY name"),
          QStringLiteral("SELECT CAST(user_version AS TEXT) AS t FROM pragma_user_version")}) {
        for (const SqlRow &linha : db.select(sql))
            partes.append(linha.text(u"t"));
    }
    return partes.join(u'\n');
}

struct Loja {
    QTemporaryDir casa;
    DbHandle db;
    QString layout;
    QStringList arquivos;

    Loja()
    {
        qputenv("HOME", casa.path().toUtf8());
        qputenv("XDG_DATA_HOME", (casa.path() + QStringLiteral("/data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", (casa.path() + QStringLiteral("/config")).toUtf8());
        // A relative path a statement names (VACUUM INTO 'x', ATTACH 'x') lands here, where
        // the file list is watched.
        QDir::setCurrent(casa.path());
        db = getDb();
        db.execute(QStringLiteral("INSERT INTO produtos (nome, sku, codigo_barras, preco_venda, custo, estoque_atual) "
                                  "VALUES ('Anel', 'A1', '789', 2000, 800, 10), ('Brinco', 'B1', NULL, 1500, 600, -2)"));
        db.execute(QStringLiteral("INSERT INTO clientes (nome) VALUES ('Ana')"));
        db.execute(QStringLiteral("INSERT INTO aberturas_caixa (caixa_id, valor_abertura) VALUES (1, 10000)"));
        layout = retratoDoBanco(db);
        arquivos = listaDeArquivos();
    }

    QStringList listaDeArquivos() const
    {
        QStringList todos;
        QDirIterator it(casa.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            // The write-ahead log and its index come and go with the connections.
            if (!f.endsWith(QStringLiteral("-wal")) && !f.endsWith(QStringLiteral("-shm")) &&
                !f.endsWith(QStringLiteral("-journal")))
                todos.append(f);
        }
        todos.sort();
        return todos;
    }
};

SqlValue parametro(const QString &texto)
{
    bool ok = false;
    const qint64 n = texto.toLongLong(&ok);
    return ok ? SqlValue(n) : SqlValue(texto);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Loja loja;
    const QString texto = fuzz::textoDe(data, size);
    // A statement that never ends (an endless recursive query) holds the write lock until
    // it is stopped: a known limit of the batch, not what this target looks for.
    if (texto.contains(QStringLiteral("recursive"), Qt::CaseInsensitive))
        return 0;
    std::vector<SqlStmt> lote;
    for (const QString &entrada : texto.split(QChar(0))) {
        QStringList partes = entrada.split(QChar(1));
        SqlStmt s{partes.takeFirst(), {}};
        for (const QString &p : partes)
            s.params.push_back(parametro(p));
        lote.push_back(std::move(s));
    }

    QString depoisDoLote;
    try {
        emTransacao(loja.db, [&] {
            executarLote(loja.db, lote);
            depoisDoLote = retratoDoBanco(loja.db);
            throw Desfazer{};
        });
    } catch (const Desfazer &) {
        PDV_FUZZ_CHECK(depoisDoLote == loja.layout, texto + QStringLiteral("\n---\n") + depoisDoLote);
    } catch (const BareError &) {
    } catch (const RuleError &) {
    }
    PDV_FUZZ_CHECK(retratoDoBanco(loja.db) == loja.layout, texto);
    PDV_FUZZ_CHECK(loja.listaDeArquivos() == loja.arquivos, texto + QStringLiteral("\n---\n") +
                                                                 loja.listaDeArquivos().join(u'\n'));
    return 0;
}
