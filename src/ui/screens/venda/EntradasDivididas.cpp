/*
 * Shows the split payment as a grid with one row per entry, over a status line coloured by whether
 * the sale is fully covered. The amounts live in EtapaPagamento: typed text goes there through
 * setEntrada, and its signals come back here. estruturaMudou rebuilds the grid, while mudou only
 * refreshes the status, so typing does not replace the field under the cursor. Fields are found
 * again by object name, built from the method's code and a position counted from 1.
 */
#include "ui/screens/venda/EntradasDivididas.h"

#include "core/domain/ContaExata.h"
#include "core/domain/FormasPagamento.h"
#include "core/text/MoneyText.h"
#include "ui/screens/venda/SimbolosPagamento.h"
#include "ui/screens/venda/VendaEmAndamento.h"
#include "ui/widgets/MoneyField.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace pdv::ui {

EntradasDivididas::EntradasDivididas(VendaEmAndamento &venda, QWidget *parent)
    : QWidget(parent), m_venda(venda), m_pagamento(venda.pagamento())
{
    // An empty placeholder: montar swaps the current rows for new ones inside the layout, so there
    // must be a widget in it before the first call.
    m_linhas = new QWidget(this);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("pagamentoStatus"));
    m_status->setAlignment(Qt::AlignCenter);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_linhas);
    layout->addWidget(m_status);

    connect(&m_pagamento, &EtapaPagamento::estruturaMudou, this, &EntradasDivididas::montar);
    connect(&m_pagamento, &EtapaPagamento::mudou, this, &EntradasDivididas::mostrarStatus);
    montar();
}

// Returns null when no row has that name. posicao counts from 1 as in the object names, not from 0
// as in the entries' vectors, so a method's first entry is position 1.
MoneyField *EntradasDivididas::campo(int metodo, int posicao) const
{
    return m_linhas->findChild<MoneyField *>(
        QStringLiteral("entrada-%1-%2").arg(FORMAS_PAGAMENTO[size_t(metodo)].codigo).arg(posicao));
}

void EntradasDivididas::montar()
{
    // The rows are made anew; the old ones go later, as the button that asked for this
    // may still be inside its click.
    auto *novas = new QWidget(this);
    // A lock set through setBloqueado lives only in the container's enabled state, so it is copied
    // over or a rebuild would unlock the rows.
    novas->setEnabled(m_linhas->isEnabled());
    layout()->replaceWidget(m_linhas, novas);
    m_linhas->hide();
    m_linhas->setObjectName(QString());
    m_linhas->deleteLater();
    // Until deleteLater takes effect the old and new rows exist side by side. Clearing the old
    // names keeps a search by name from this widget or above from finding a dying field.
    for (QWidget *w : m_linhas->findChildren<QWidget *>())
        w->setObjectName(QString());
    m_linhas = novas;
    m_grade = new QGridLayout(m_linhas);
    m_grade->setContentsMargins(0, 0, 0, 0);
    m_grade->setColumnStretch(3, 1);

    int linha = 0;
    const auto &entradas = m_pagamento.entradas();
    for (int metodo = 0; metodo < int(entradas.size()); ++metodo) {
        const DadosFormaPagamento &forma = FORMAS_PAGAMENTO[size_t(metodo)];
        for (size_t pos = 0; pos < entradas[size_t(metodo)].size(); ++pos) {
            const EtapaPagamento::Entrada entrada = entradas[size_t(metodo)][pos];
            const bool primeira = pos == 0;
            // Further entries are numbered from 2: with three entries the labels read label, label
            // 2 and label 3.
            const QString rotulo = primeira ? forma.label : QStringLiteral("%1 %2").arg(forma.label).arg(pos + 1);
            m_grade->addWidget(new QLabel(simboloPagamento(forma.forma) + QStringLiteral(" ") + rotulo, m_linhas),
                               linha, 0);
            auto *atalho = new QLabel(primeira ? forma.atalho : QString(), m_linhas);
            atalho->setProperty("role", QStringLiteral("muted"));
            m_grade->addWidget(atalho, linha, 1);
            m_grade->addWidget(new QLabel(QStringLiteral("R$"), m_linhas), linha, 2);
            auto *campo = new MoneyField(m_linhas);
            campo->setObjectName(QStringLiteral("entrada-%1-%2").arg(forma.codigo).arg(pos + 1));
            campo->setAccessibleName(rotulo);
            campo->setText(entrada.texto);
            // The entry's id is captured rather than its position, because removing an entry
            // shifts the positions after it while the ids stay.
            connect(campo, &QLineEdit::textEdited, this, [this, metodo, id = entrada.id](const QString &texto) {
                m_pagamento.setEntrada(metodo, id, texto);
            });
            m_grade->addWidget(campo, linha, 3);
            QPushButton *botao;
            if (primeira) {
                // "+" puts what is still missing in this method's amount: the last part of a
                // split is the difference, never typed by hand.
                const QString texto = QStringLiteral("Completar o que falta em %1").arg(forma.label);
                botao = new QPushButton(QStringLiteral("+"), m_linhas);
                botao->setObjectName(QStringLiteral("adicionar-%1").arg(forma.codigo));
                botao->setAccessibleName(texto);
                botao->setToolTip(texto);
                // Capturing the field pointer holds because button and field are children of the
                // same container and are deleted together.
                connect(botao, &QPushButton::clicked, this,
                        [this, metodo, id = entrada.id, campo] { completar(metodo, id, campo); });
            } else {
                botao = new QPushButton(QStringLiteral("−"), m_linhas);
                botao->setObjectName(QStringLiteral("remover-%1-%2").arg(forma.codigo).arg(pos + 1));
                botao->setAccessibleName(QStringLiteral("Remover este pagamento"));
                botao->setToolTip(QStringLiteral("Remover este pagamento"));
                connect(botao, &QPushButton::clicked, this, [this, metodo, id = entrada.id] {
                    // Set before the removal, because removerEntrada emits estruturaMudou and
                    // montar runs inside that call. The clicked button goes away with its row, so
                    // the cursor moves to the method's first entry.
                    m_focoPendente = std::make_pair(metodo, 1);
                    m_pagamento.removerEntrada(metodo, id);
                });
            }
            // Reached with Tab but not by clicking, so a click on the button does not take the
            // cursor out of the field.
            botao->setFocusPolicy(Qt::TabFocus);
            m_grade->addWidget(botao, linha, 4);
            ++linha;
        }
    }
    mostrarStatus();
    // Done last, when the new fields exist and can be found by name. The request is used once and
    // then dropped, so later rebuilds leave the focus alone.
    if (m_focoPendente) {
        if (MoneyField *f = campo(m_focoPendente->first, m_focoPendente->second))
            f->setFocus();
        m_focoPendente.reset();
    }
}

// Adds the missing amount to what the field already holds. With 10000 cents to pay, 6000 in cash
// and 1000 on this card, 3000 are missing and the field becomes 4000. Text that cannot be read
// counts as zero, and when nothing is missing the field only takes the focus.
void EntradasDivididas::completar(int metodo, int id, MoneyField *campo)
{
    const StatusPagamentoDividido s =
        statusPagamentoDividido(m_pagamento.entradasPlanas(), m_pagamento.restante(m_venda.totais().totalAPagar));
    if (s.restante > 0) {
        const QString texto = formatValorInput(somaSaturada(parseMoeda(campo->text()).value_or(0), s.restante));
        campo->setText(texto);
        // setText does not emit textEdited, so the new text has to be handed to the payment step
        // here.
        m_pagamento.setEntrada(metodo, id, texto);
    }
    campo->setFocus(Qt::OtherFocusReason);
}

// The entries are measured against what the store credits leave to pay, not the whole total.
// montar calls this too, since newly built fields have not been marked yet.
void EntradasDivididas::mostrarStatus()
{
    const StatusPagamentoDividido s =
        statusPagamentoDividido(m_pagamento.entradasPlanas(), m_pagamento.restante(m_venda.totais().totalAPagar));
    const bool completo = s.restante == 0;
    // Complete has no amount to show: "Valor completo: R$ 0,00" reads as if nothing were paid.
    m_status->setText(completo ? s.rotulo : QStringLiteral("%1: %2").arg(s.rotulo, formatMoeda(s.valor)));
    m_status->setStyleSheet(QStringLiteral("font-weight: 700; padding: 6px; border-radius: 6px; color: white; "
                                           "background: %1;")
                                .arg(completo ? QStringLiteral("#16a34a") : QStringLiteral("#d97706")));
    for (MoneyField *f : m_linhas->findChildren<MoneyField *>())
        marcarPreenchido(f);
}

void EntradasDivididas::focarMetodo(int metodo)
{
    if (MoneyField *f = campo(metodo, 1)) {
        f->setFocus(Qt::ShortcutFocusReason);
        f->selectAll();
    }
}

void EntradasDivididas::setBloqueado(bool bloqueado)
{
    // Only the rows are disabled; the status label under them keeps its normal look.
    m_linhas->setEnabled(!bloqueado);
}

} // namespace pdv::ui
