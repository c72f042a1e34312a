#ifndef DLGPERFORMANCE_H
#define DLGPERFORMANCE_H

// The Performance page of the viewer preferences: transparency, memory
// level with a description of the chosen one, and antialiasing.

#include <QWidget>

class Ui_DlgPerformanceBase;

class DlgPerformance : public QWidget
{
    Q_OBJECT
public:
    explicit DlgPerformance(QWidget *parent = nullptr);
    ~DlgPerformance() override;

protected Q_SLOTS:
    void radioGroup_changed(int which);

private:
    Ui_DlgPerformanceBase *m_dlg;
};

#endif
