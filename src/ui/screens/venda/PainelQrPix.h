#pragma once

#include "core/settings/LojaConfig.h"

#include <QtWidgets/QFrame>

class QLabel;
class QLineEdit;
class QPushButton;

namespace pdv::ui {

class VendaEmAndamento;

// The PIX charge beside the payment step: while PIX takes part in the payment (chosen in
// single mode, an entry above zero in split mode) and the store has a PIX key, a static
// QR code for the PIX amount, the "copia e cola" text and a button that copies it. A key,
// name or city that does not read shows the reason instead. Hidden otherwise.
class PainelQrPix : public QFrame {
    Q_OBJECT
public:
    PainelQrPix(VendaEmAndamento &venda, LojaConfig loja, QWidget *parent = nullptr);

    // The text the QR code carries; empty while none is shown.
    const QString &payload() const { return m_payload; }
    void mostrar();
    // The room it takes once shown, reserved by the payment panel from the start when the
    // store takes PIX (nothing otherwise), so that the panel does not grow under the cursor.
    QSize espacoReservado() const;

private:
    VendaEmAndamento &m_venda;
    LojaConfig m_loja;
    QString m_payload;
    QLabel *m_valor = nullptr;
    QLabel *m_qr = nullptr;
    QLineEdit *m_copiaECola = nullptr;
    QPushButton *m_copiar = nullptr;
    QLabel *m_aviso = nullptr;
};

} // namespace pdv::ui
