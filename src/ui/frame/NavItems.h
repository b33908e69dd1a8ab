#pragma once

#include <QtCore/QString>

#include <array>

namespace pdv::ui {

// The sidebar's fixed navigation, in order; Ctrl+accel opens each entry.
struct NavItem {
    const char16_t *name;
    const char16_t *path;
    const char16_t *accel;
    const char16_t *icon;
};

inline constexpr std::array<NavItem, 6> NAV_ITEMS{{
    {u"PDV", u"/", u"1", u"\u25A3"},
    {u"Produtos", u"/produtos", u"2", u"\u25A4"},
    {u"Clientes", u"/clientes", u"3", u"\u263A"},
    {u"Caixa", u"/caixa", u"4", u"\u25A5"},
    {u"Relatórios", u"/relatorios", u"5", u"\u25A6"},
    {u"Promoções", u"/promocoes", u"6", u"\u2605"},
}};

} // namespace pdv::ui
