#pragma once

#include <QtCore/QLockFile>

#include <memory>

namespace pdv::ui {

// One window per data folder: a second window started by mistake would sell from the same
// file beside the first. Holds a lock file in the data folder for the life of the window;
// a lock left by a program that died is taken over. pdvctl does not take it: the shop's IT
// may run it beside the window.
class InstanciaUnica {
public:
    // False when another running window holds the folder.
    bool adquirir();

    // What the second start tells the person before it ends.
    static QString mensagemJaAberto();

private:
    std::unique_ptr<QLockFile> m_trava;
};

} // namespace pdv::ui
