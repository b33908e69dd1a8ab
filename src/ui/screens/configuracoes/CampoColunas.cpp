/*
 * Lets a characters-per-line count be typed, stepped or left empty for the automatic one. Typed
 * text goes out unparsed through confirmado(); stepping, by contrast, first turns the text into a
 * number with valorAtual(), which falls back to m_automatico, the count also shown as placeholder.
 */
#include "ui/screens/configuracoes/CampoColunas.h"

#include "core/settings/PrinterConfig.h"

#include <QtGui/QWheelEvent>
#include <QtWidgets/QLineEdit>

#include <algorithm>

namespace pdv::ui {

CampoColunas::CampoColunas(QWidget *parent) : QAbstractSpinBox(parent)
{
    setAccelerated(false);
    lineEdit()->setMaxLength(8);
    connect(this, &QAbstractSpinBox::editingFinished, this, [this] { emit confirmado(text()); });
    mostrarAutomatico(m_automatico);
}

void CampoColunas::mostrar(std::optional<int> colunas, int automatico)
{
    mostrarAutomatico(automatico);
    const QString texto = colunas ? QString::number(*colunas) : QString();
    // setText() moves the cursor to the end and drops selection and undo history, so equal text is
    // left alone.
    if (lineEdit()->text() != texto)
        lineEdit()->setText(texto);
}

void CampoColunas::mostrarAutomatico(int automatico)
{
    m_automatico = automatico;
    lineEdit()->setPlaceholderText(QStringLiteral("Automático (%1)").arg(automatico));
}

int CampoColunas::valorAtual() const
{
    // The same reading as the typed-text rule, over an empty setting.
    const PrinterConfig lido = withCharsPerLineText(PrinterConfig{}, text());
    return lido.charsPerLine.value_or(m_automatico);
}

void CampoColunas::stepBy(int steps)
{
    // An empty field steps from the automatic count: with 48 automatic, one step up writes 49, if
    // the limits allow it.
    const int novo = std::clamp(valorAtual() + steps, CHARS_PER_LINE_MIN, CHARS_PER_LINE_MAX);
    lineEdit()->setText(QString::number(novo));
    // Setting the text from code does not raise editingFinished, so a step has to announce its own
    // value.
    emit confirmado(text());
}

QAbstractSpinBox::StepEnabled CampoColunas::stepEnabled() const
{
    if (isReadOnly())
        return StepNone;
    const int atual = valorAtual();
    StepEnabled passos = StepNone;
    if (atual < CHARS_PER_LINE_MAX)
        passos |= StepUpEnabled;
    if (atual > CHARS_PER_LINE_MIN)
        passos |= StepDownEnabled;
    return passos;
}

void CampoColunas::wheelEvent(QWheelEvent *event)
{
    // The wheel scrolls the page unless the field is being edited.
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QAbstractSpinBox::wheelEvent(event);
}

} // namespace pdv::ui
