#pragma once

#include "ui/widgets/ModalPanel.h"

class QLabel;
class QScrollArea;

namespace pdv::ui {

class AppContext;
class PapelCupom;

// "Pré-visualização": the sample receipt as it prints with the current printer settings
// and store identity, drawn on a paper strip as wide as the line. Follows every change
// of both while open.
class PreviaCupom : public ModalPanel {
    Q_OBJECT
public:
    PreviaCupom(AppContext &ctx, QWidget *window);

    PapelCupom *papel() const { return m_papel; }

private:
    void atualizar();

    AppContext &m_ctx;
    QLabel *m_texto = nullptr;
    PapelCupom *m_papel = nullptr;
    QScrollArea *m_rolagem = nullptr;
};

} // namespace pdv::ui
