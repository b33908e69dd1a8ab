/*
 * Translates theme and density between their enum values and the stored codes, searching the TEMAS
 * and DENSIDADES tables in either direction. An unknown code reads as a fixed default, while
 * linhaDe finds the row of an enum value.
 */
#include "core/settings/Aparencia.h"

namespace pdv {

namespace {

// The member pointer names the field to compare, so one search serves both tables. The returned
// reference stays valid because the tables have static storage; a temporary table would leave it
// dangling.
template <typename Tabela, typename Valor> const auto &linhaDe(const Tabela &tabela, Valor valor, Valor Tabela::value_type::*campo)
{
    for (const auto &linha : tabela) {
        if (linha.*campo == valor)
            return linha;
    }
    return tabela.front();
}

} // namespace

Tema temaDeCodigo(const QString &codigo)
{
    for (const OpcaoTema &t : TEMAS) {
        if (codigo == QStringView(t.codigo))
            return t.tema;
    }
    return Tema::Sistema;
}

Densidade densidadeDeCodigo(const QString &codigo)
{
    for (const OpcaoDensidade &d : DENSIDADES) {
        if (codigo == QStringView(d.codigo))
            return d.densidade;
    }
    return Densidade::Compacto;
}

QString codigoTema(Tema tema)
{
    return QString::fromUtf16(linhaDe(TEMAS, tema, &OpcaoTema::tema).codigo);
}

QString codigoDensidade(Densidade densidade)
{
    return QString::fromUtf16(linhaDe(DENSIDADES, densidade, &OpcaoDensidade::densidade).codigo);
}

int densidadePx(Densidade densidade)
{
    return linhaDe(DENSIDADES, densidade, &OpcaoDensidade::densidade).px;
}

bool temaEscuro(Tema tema, bool sistemaPrefereEscuro)
{
    return tema == Tema::Escuro || (tema == Tema::Sistema && sistemaPrefereEscuro);
}

} // namespace pdv
