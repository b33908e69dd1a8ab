#pragma once

#include <QtWidgets/QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace pdv::ui {

// The category field of the product forms: a choice of the active categories, plus a mode
// that creates one on the spot. A value that is not among them (a deactivated category)
// is offered first, so an edited product keeps showing its own. Once a category is chosen
// the field can change but not go back to empty.
class CategoriaPicker : public QWidget {
    Q_OBJECT
public:
    explicit CategoriaPicker(QWidget *parent = nullptr);

    QString value() const;
    void setValue(const QString &nome);

signals:
    void valueChanged(const QString &nome);

private:
    void carregar(const QString &escolher);
    void preencher(const QStringList &nomes);
    void entrarCriacao();
    void sairCriacao();
    void criar();

    QStackedWidget *m_modos = nullptr;
    QComboBox *m_lista = nullptr;
    QLineEdit *m_novo = nullptr;
    QPushButton *m_criar = nullptr;
    QLabel *m_erro = nullptr;
    QString m_valor;
    QStringList m_nomes;
    bool m_criando = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace pdv::ui
