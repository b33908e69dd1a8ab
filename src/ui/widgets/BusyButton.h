#pragma once

#include <QtWidgets/QPushButton>

namespace pdv::ui {

// A button that, while its action runs, is disabled and reads its busy label
// ("Salvando…", "Entrando…") instead of its own.
class BusyButton : public QPushButton {
    Q_OBJECT
public:
    BusyButton(const QString &label, const QString &busyLabel, QWidget *parent = nullptr);

    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }
    void setLabel(const QString &label);

private:
    QString m_label;
    QString m_busyLabel;
    bool m_busy = false;
    bool m_focoNoPai = false; // the focus was parked on the parent while busy
};

} // namespace pdv::ui
