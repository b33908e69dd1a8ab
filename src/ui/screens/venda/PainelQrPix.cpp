/*
 * Draws the PIX charge for the sale in progress: the amount, the QR code, the same text to copy,
 * or the reason why no code can be made. The constructor builds the widgets once and mostrar()
 * fills them from the payment step and the store's settings. The panel connects to no signal of
 * the sale, so its owner has to call mostrar() after a change. The last text is kept in m_payload,
 * which feeds the copy button and tells mostrar() whether the code must be drawn again.
 */
#include "ui/screens/venda/PainelQrPix.h"

#include "core/Failure.h"
#include "core/services/CobrancaPixVenda.h"
#include "core/text/MoneyText.h"
#include "ui/common/ImagemQrCode.h"
#include "ui/screens/venda/VendaEmAndamento.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QPixmap>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace pdv::ui {

namespace {

// Big enough for a phone camera held at arm's length from the counter's screen.
constexpr int kLadoQr = 260;

} // namespace

// Keeps a reference to the sale, which must outlive the panel, and its own copy of the store
// settings, so settings changed later do not reach a panel already built.
PainelQrPix::PainelQrPix(VendaEmAndamento &venda, LojaConfig loja, QWidget *parent)
    : QFrame(parent), m_venda(venda), m_loja(std::move(loja))
{
    setObjectName(QStringLiteral("painelPix"));
    setProperty("card", true);

    auto *titulo = new QLabel(QStringLiteral("Pague com PIX"), this);
    titulo->setStyleSheet(QStringLiteral("font-weight: 700;"));
    m_valor = new QLabel(this);
    m_valor->setObjectName(QStringLiteral("pixValor"));
    m_valor->setProperty("role", QStringLiteral("muted"));
    m_qr = new QLabel(this);
    m_qr->setObjectName(QStringLiteral("pixQr"));
    m_qr->setAccessibleName(QStringLiteral("QR Code PIX"));
    m_qr->setAlignment(Qt::AlignCenter);
    m_qr->setMinimumSize(kLadoQr, kLadoQr);
    auto *rotuloCopia = new QLabel(QStringLiteral("PIX copia e cola"), this);
    rotuloCopia->setProperty("role", QStringLiteral("muted"));
    m_copiaECola = new QLineEdit(this);
    m_copiaECola->setObjectName(QStringLiteral("pixCopiaECola"));
    m_copiaECola->setAccessibleName(QStringLiteral("PIX copia e cola"));
    m_copiaECola->setReadOnly(true);
    // Reachable by click but skipped by Tab; the copy button below is the opposite, so clicking it
    // leaves the cursor where it was.
    m_copiaECola->setFocusPolicy(Qt::ClickFocus);
    m_copiar = new QPushButton(QStringLiteral("Copiar"), this);
    m_copiar->setObjectName(QStringLiteral("pixCopiar"));
    m_copiar->setAccessibleName(QStringLiteral("Copiar código PIX"));
    m_copiar->setFocusPolicy(Qt::TabFocus);
    connect(m_copiar, &QPushButton::clicked, this, [this] {
        QGuiApplication::clipboard()->setText(m_payload);
        m_copiar->setText(QStringLiteral("Copiado"));
    });
    m_aviso = new QLabel(this);
    m_aviso->setObjectName(QStringLiteral("pixAviso"));
    m_aviso->setProperty("role", QStringLiteral("error"));
    m_aviso->setWordWrap(true);

    auto *copia = new QHBoxLayout;
    copia->addWidget(m_copiaECola, 1);
    copia->addWidget(m_copiar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(m_valor);
    layout->addWidget(m_qr, 0, Qt::AlignHCenter);
    layout->addWidget(rotuloCopia);
    layout->addLayout(copia);
    layout->addWidget(m_aviso);
    layout->addStretch(1);
    setFixedWidth(kLadoQr + 60);
    mostrar();
}

QSize PainelQrPix::espacoReservado() const
{
    // A key made only of spaces counts as no key, and the empty size reserves nothing.
    if (m_loja.chavePix.trimmed().isEmpty())
        return {};
    const int linha = fontMetrics().height();
    // The height follows the font: with a line height of 16 it is 260 + 8 * 16 + 40 = 428 pixels.
    return {kLadoQr + 40, kLadoQr + 8 * linha + 40};
}

void PainelQrPix::mostrar()
{
    const EtapaPagamento &pagamento = m_venda.pagamento();
    const Cents valor = pagamento.valorPix(m_venda.totais().totalAPagar);
    std::optional<QString> payload;
    QString aviso;
    try {
        // Three outcomes: a text to show, no text at all, or a RuleError whose message becomes the
        // warning.
        payload = brCodeVenda(m_loja, valor, pagamento.numeroPrevisto());
    } catch (const RuleError &recusa) {
        aviso = recusa.message() + QStringLiteral(" Corrija em Configurações > Dados da loja.");
    }
    // A settings problem is shown only while there is a PIX amount to charge; at zero the whole
    // panel stays hidden.
    const bool comAviso = !aviso.isEmpty() && valor > 0;
    setVisible(payload.has_value() || comAviso);
    m_valor->setText(QStringLiteral("Valor: %1").arg(formatMoeda(valor)));
    m_aviso->setText(aviso);
    m_aviso->setVisible(comAviso);
    for (QWidget *w :
         {static_cast<QWidget *>(m_qr), static_cast<QWidget *>(m_copiaECola), static_cast<QWidget *>(m_copiar)})
        w->setVisible(payload.has_value());
    const QString novo = payload.value_or(QString());
    // Must stay after the amount and visibility updates, which are needed even when the text is
    // unchanged. Returning here spares drawing the same QR code again and keeps "Copiado" on the
    // button until the text differs.
    if (novo == m_payload)
        return;
    m_payload = novo;
    m_copiaECola->setText(m_payload);
    // Setting the text leaves the cursor at its end; going back to 0 shows the beginning of a text
    // longer than the field.
    m_copiaECola->setCursorPosition(0);
    m_copiar->setText(QStringLiteral("Copiar"));
    m_qr->setPixmap(m_payload.isEmpty() ? QPixmap() : QPixmap::fromImage(imagemQrCode(m_payload.toLatin1(), kLadoQr)));
}

} // namespace pdv::ui
