#include "ui/screens/caixa/CampoQuantidade.h"

#include "core/domain/ContagemGaveta.h"

#include <QtCore/QTimer>
#include <QtGui/QValidator>

namespace pdv::ui {

namespace {

// Refuses a keystroke or paste that would make the count too large to hold; anything
// else is taken and read by the count rule.
class ValidadorQuantidade : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override { return lerQuantidade(input) ? Acceptable : Invalid; }
};

} // namespace

CampoQuantidade::CampoQuantidade(QWidget *parent) : QLineEdit(QStringLiteral("0"), parent)
{
    setValidator(new ValidadorQuantidade(this));
    setAlignment(Qt::AlignCenter);
    setInputMethodHints(Qt::ImhDigitsOnly);
    setMaximumWidth(90);
    connect(this, &QLineEdit::textEdited, this, [this](const QString &texto) {
        const qint64 q = lerQuantidade(texto).value_or(m_quantidade);
        if (q != m_quantidade) {
            m_quantidade = q;
            emit quantidadeAlterada(q);
        }
    });
    // Once the person leaves the field it shows the count that was read ("2.9" becomes "2").
    connect(this, &QLineEdit::editingFinished, this, [this] { setQuantidade(m_quantidade); });
}

void CampoQuantidade::setQuantidade(qint64 quantidade)
{
    m_quantidade = quantidade;
    const QString texto = QString::number(quantidade);
    if (text() != texto)
        setText(texto);
}

void CampoQuantidade::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // After a click the press places the cursor; select once that is done.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus())
            selectAll();
    });
}

} // namespace pdv::ui
