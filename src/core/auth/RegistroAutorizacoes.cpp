/*
 * Writes and reads the rows of the "autorizacoes" table through getDb(). Rows are only inserted
 * here, never changed or removed.
 */
#include "core/auth/RegistroAutorizacoes.h"

#include "core/data/Database.h"

namespace pdv {

void registrarAutorizacao(const RegistroAutorizacao &registro)
{
    // The id and data_hora of the argument are not part of the insert, so values set there are
    // ignored. A missing valor is stored as NULL, which keeps "no amount" apart from an amount of
    // zero.
    getDb().execute(QStringLiteral("INSERT INTO autorizacoes (ato, descricao, valor, operador, administrador, concedida) "
                                   "VALUES (?, ?, ?, ?, ?, ?)"),
                    {registro.ato, registro.descricao,
                     registro.valor ? SqlValue(*registro.valor) : SqlValue(), registro.operador,
                     registro.administrador, registro.concedida ? 1 : 0});
}

std::vector<RegistroAutorizacao> listarAutorizacoes(const QString &inicio, const QString &fim)
{
    // The bounds must be written in the same format as the stored times to compare correctly. The
    // id settles the order of rows with equal times.
    const SqlRows linhas = getDb().select(
        QStringLiteral("SELECT * FROM autorizacoes WHERE data_hora BETWEEN ? AND ? ORDER BY data_hora, id"),
        {inicio, fim});
    std::vector<RegistroAutorizacao> registros;
    registros.reserve(linhas.size());
    for (const SqlRow &linha : linhas) {
        RegistroAutorizacao r;
        r.id = linha.integer(u"id");
        r.data_hora = linha.text(u"data_hora");
        r.ato = linha.text(u"ato");
        r.descricao = linha.text(u"descricao");
        r.valor = linha.optInteger(u"valor");
        r.operador = linha.text(u"operador");
        r.administrador = linha.text(u"administrador");
        r.concedida = linha.integer(u"concedida") != 0;
        registros.push_back(std::move(r));
    }
    return registros;
}

} // namespace pdv
