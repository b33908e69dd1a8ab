#pragma once

#include <QtCore/QString>

#include <array>

namespace pdv {

// How the window looks, chosen in Configurações and kept in the preference store by code.
enum class Tema { Claro, Escuro, Sistema };
enum class Densidade { Compacto, Medio, Confortavel };

// One table each: the stored code, the choice card's title and text, and for a density the
// root font size that scales the whole interface.
struct OpcaoTema {
    Tema tema;
    const char16_t *codigo;
    const char16_t *titulo;
    const char16_t *descricao;
};
struct OpcaoDensidade {
    Densidade densidade;
    const char16_t *codigo;
    const char16_t *titulo;
    const char16_t *descricao;
    int px;
};

inline constexpr std::array<OpcaoTema, 3> TEMAS{{
    {Tema::Claro, u"light", u"Claro", u"Fundo claro em todo o app"},
    {Tema::Escuro, u"dark", u"Escuro", u"Menos cansaço visual em ambientes escuros"},
    {Tema::Sistema, u"system", u"Sistema", u"Segue o tema do Windows"},
}};
inline constexpr std::array<OpcaoDensidade, 3> DENSIDADES{{
    {Densidade::Compacto, u"compacto", u"Compacto", u"Mais itens visíveis na tela. Padrão.", 12},
    {Densidade::Medio, u"medio", u"Médio", u"Equilíbrio entre densidade e espaço", 14},
    {Densidade::Confortavel, u"confortavel", u"Confortável", u"Textos maiores e mais espaçados", 16},
}};

// A stored code read back; an unknown or missing one is the default (Sistema, Compacto).
Tema temaDeCodigo(const QString &codigo);
Densidade densidadeDeCodigo(const QString &codigo);
QString codigoTema(Tema tema);
QString codigoDensidade(Densidade densidade);
int densidadePx(Densidade densidade);
// Dark for Escuro, and for Sistema when the system prefers dark.
bool temaEscuro(Tema tema, bool sistemaPrefereEscuro);

} // namespace pdv
