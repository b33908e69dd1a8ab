#pragma once

#include <QtWidgets/QAbstractSpinBox>

#include <optional>

namespace pdv::ui {

// The "Colunas por linha" field: a number field with step arrows whose text is taken as
// typed (the caller applies the rule for typed text). Empty, it shows the automatic count
// of the paper width as its placeholder. The text is committed when the field loses the
// focus, on Enter and on every step.
class CampoColunas : public QAbstractSpinBox {
    Q_OBJECT
public:
    explicit CampoColunas(QWidget *parent = nullptr);

    // Shows the stored count (empty when there is none) and the automatic count.
    void mostrar(std::optional<int> colunas, int automatico);
    // Only the placeholder, leaving the text being typed alone.
    void mostrarAutomatico(int automatico);

    void stepBy(int steps) override;

signals:
    void confirmado(const QString &texto);

protected:
    StepEnabled stepEnabled() const override;
    void wheelEvent(QWheelEvent *event) override;

private:
    // The count the field stands for: its leading number, else the automatic one.
    int valorAtual() const;

    int m_automatico = 48;
};

} // namespace pdv::ui
