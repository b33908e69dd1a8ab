#pragma once

#include <QtCore/QDate>
#include <QtWidgets/QWidget>

class QDateEdit;

namespace pdv::ui {

// A period of whole days: the "De" and "Até" date fields with their labels. Neither goes
// past today and the start never comes after the end. Emits mudou when either changes.
class CampoPeriodo : public QWidget {
    Q_OBJECT
public:
    // The fields are named `<nome>De` and `<nome>Ate`; the period starts at `de` and ends today.
    CampoPeriodo(const QString &nome, const QDate &de, QWidget *parent = nullptr);

    QDate de() const;
    QDate ate() const;
    QDateEdit *campoDe() const { return m_de; }
    QDateEdit *campoAte() const { return m_ate; }
    // True while the cursor is in either field (a reload then leaves the focus alone).
    bool editando() const;

signals:
    void mudou();

private:
    QDateEdit *m_de = nullptr;
    QDateEdit *m_ate = nullptr;
};

} // namespace pdv::ui
