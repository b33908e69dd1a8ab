/*
 * Lets the user choose a category or create one without leaving the product form. Two pages share
 * the space: the list with a "+" button, and a name field with its buttons. m_valor is the truth
 * and the combo box only displays it, so a value set before the names arrive survives each refill.
 * Creating a category returns to the list page and reloads, with the new name as the one to
 * select.
 */
#include "ui/screens/produtos/CategoriaPicker.h"

#include "core/services/CategoriaService.h"
#include "ui/common/RunAsync.h"

#include <QtCore/QDebug>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>

namespace pdv::ui {

CategoriaPicker::CategoriaPicker(QWidget *parent) : QWidget(parent)
{
    m_lista = new QComboBox(this);
    m_lista->setObjectName(QStringLiteral("categoria"));
    m_lista->setPlaceholderText(QStringLiteral("Selecione…"));
    m_lista->setAccessibleName(QStringLiteral("Categoria"));
    auto *nova = new QPushButton(QStringLiteral("+"), this);
    nova->setObjectName(QStringLiteral("novaCategoria"));
    nova->setToolTip(QStringLiteral("Nova categoria"));
    nova->setAccessibleName(QStringLiteral("Nova categoria"));
    // Keeps Enter in a surrounding dialog from pressing this button; the same goes for the other
    // two.
    nova->setAutoDefault(false);
    auto *escolha = new QWidget(this);
    auto *escolhaLayout = new QHBoxLayout(escolha);
    escolhaLayout->setContentsMargins(0, 0, 0, 0);
    escolhaLayout->addWidget(m_lista, 1);
    escolhaLayout->addWidget(nova);

    m_novo = new QLineEdit(this);
    m_novo->setObjectName(QStringLiteral("nomeNovaCategoria"));
    m_novo->setPlaceholderText(QStringLiteral("Nome da nova categoria"));
    m_novo->setAccessibleName(QStringLiteral("Nome da nova categoria"));
    m_novo->installEventFilter(this);
    m_criar = new QPushButton(QStringLiteral("Criar"), this);
    m_criar->setObjectName(QStringLiteral("criarCategoria"));
    m_criar->setToolTip(QStringLiteral("Criar categoria"));
    m_criar->setAccessibleName(QStringLiteral("Criar categoria"));
    m_criar->setAutoDefault(false);
    auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("cancelarCategoria"));
    cancelar->setToolTip(QStringLiteral("Cancelar"));
    cancelar->setAutoDefault(false);
    auto *criacao = new QWidget(this);
    auto *criacaoLayout = new QHBoxLayout(criacao);
    criacaoLayout->setContentsMargins(0, 0, 0, 0);
    criacaoLayout->addWidget(m_novo, 1);
    criacaoLayout->addWidget(m_criar);
    criacaoLayout->addWidget(cancelar);

    m_modos = new QStackedWidget(this);
    m_modos->addWidget(escolha);
    m_modos->addWidget(criacao);
    m_modos->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_erro = new QLabel(this);
    m_erro->setObjectName(QStringLiteral("erroCategoria"));
    m_erro->setProperty("role", QStringLiteral("error"));
    m_erro->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_modos);
    layout->addWidget(m_erro);

    connect(nova, &QPushButton::clicked, this, &CategoriaPicker::entrarCriacao);
    connect(m_criar, &QPushButton::clicked, this, &CategoriaPicker::criar);
    connect(cancelar, &QPushButton::clicked, this, &CategoriaPicker::sairCriacao);
    // Runs for the user's own choices, because preencher blocks the combo box's signals while it
    // refills. Index -1 means no selection and must not erase m_valor.
    connect(m_lista, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i < 0)
            return;
        m_valor = m_lista->itemText(i);
        emit valueChanged(m_valor);
    });
    carregar({});
}

QString CategoriaPicker::value() const
{
    return m_valor;
}

// Refills from the names already loaded, so a value missing from them gets its extra entry at
// once. valueChanged is not emitted.
void CategoriaPicker::setValue(const QString &nome)
{
    m_valor = nome;
    preencher(m_nomes);
}

// Fetches the active categories; a non-empty `escolher` becomes the value once they arrive. On
// failure the current list and value stay as they were.
void CategoriaPicker::carregar(const QString &escolher)
{
    runAsync(
        this, [] { return CategoriaService().listAtivas(); },
        [this, escolher](const AsyncResult<std::vector<Categoria>> &r) {
            if (!r.ok()) {
                qWarning().noquote() << "Falha ao carregar categorias:" << r.error;
                return;
            }
            QStringList nomes;
            for (const Categoria &c : *r.value)
                nomes.append(c.nome);
            if (!escolher.isEmpty())
                m_valor = escolher;
            // The value is set before this call because preencher selects whatever m_valor holds.
            // The signal below is emitted by hand, since the blocked combo box cannot report the
            // change.
            preencher(nomes);
            if (!escolher.isEmpty())
                emit valueChanged(m_valor);
        });
}

void CategoriaPicker::preencher(const QStringList &nomes)
{
    m_nomes = nomes;
    // Without the blocker, setCurrentIndex would look like a user's choice and emit valueChanged
    // during a load or a setValue.
    QSignalBlocker bloqueio(m_lista);
    m_lista->clear();
    // A category no longer in the list (deactivated) still shows, first.
    if (!m_valor.isEmpty() && !nomes.contains(m_valor))
        m_lista->addItem(m_valor);
    m_lista->addItems(nomes);
    // With no value the index is -1, which shows the placeholder. With names A and B and value C,
    // the items are C, A, B and C is selected at index 0.
    m_lista->setCurrentIndex(m_valor.isEmpty() ? -1 : m_lista->findText(m_valor));
}

void CategoriaPicker::entrarCriacao()
{
    m_criando = true;
    m_novo->clear();
    m_erro->hide();
    m_modos->setCurrentIndex(1);
    m_novo->setFocus();
}

void CategoriaPicker::sairCriacao()
{
    m_criando = false;
    m_erro->hide();
    m_modos->setCurrentIndex(0);
    m_lista->setFocus();
}

// Creates the typed category through the service. A blank name is answered here without a call; a
// failed call leaves the creation page open with the text, ready to try again.
void CategoriaPicker::criar()
{
    const QString nome = m_novo->text().trimmed();
    if (nome.isEmpty()) {
        m_erro->setText(QStringLiteral("Digite o nome da categoria."));
        m_erro->show();
        return;
    }
    // Stops a second click while the request runs; the callback enables the button again on
    // success and on failure.
    m_criar->setEnabled(false);
    runAsync(
        this, [nome] { return CategoriaService().create(nome); },
        [this](const AsyncResult<Categoria> &r) {
            m_criar->setEnabled(true);
            if (!r.ok()) {
                qWarning().noquote() << "Falha ao criar categoria:" << r.error;
                m_erro->setText(QStringLiteral("Não foi possível criar a categoria."));
                m_erro->show();
                return;
            }
            sairCriacao();
            carregar(r.value->nome);
        });
}

bool CategoriaPicker::eventFilter(QObject *watched, QEvent *event)
{
    // Enter creates and Escape cancels, without reaching the form around the picker.
    if (watched == m_novo && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        const int tecla = static_cast<QKeyEvent *>(event)->key();
        const bool nossa = tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Escape;
        // Qt sends ShortcutOverride before it tries shortcuts. Accepting it keeps Enter or Escape
        // from triggering one, and the key then comes back as the KeyPress handled below.
        if (nossa && event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        if (nossa) {
            if (tecla == Qt::Key_Escape)
                sairCriacao();
            else
                criar();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace pdv::ui
