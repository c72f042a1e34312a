#ifndef DLGACCESSIBILITY_H
#define DLGACCESSIBILITY_H

// The Accessibility page of the viewer preferences: link borders and
// recolouring, with one sub-page of options per colour mode.

#include <QList>
#include <QWidget>

class Ui_DlgAccessibilityBase;

class DlgAccessibility : public QWidget
{
    Q_OBJECT
public:
    explicit DlgAccessibility(QWidget *parent = nullptr);
    ~DlgAccessibility() override;

private Q_SLOTS:
    void slotColorMode(int mode);

private:
    Ui_DlgAccessibilityBase *m_dlg;
    QList<QWidget *> m_color_pages;
    int m_selected;
};

#endif
