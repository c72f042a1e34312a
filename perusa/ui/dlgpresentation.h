#ifndef DLGPRESENTATION_H
#define DLGPRESENTATION_H

// The Presentation page of the viewer preferences: navigation, appearance,
// transitions and the screen to present on. The screen choice is written
// to the settings at once, not through the dialog's OK or Apply.

#include <QWidget>

#include <functional>

class Ui_DlgPresentationBase;

class DlgPresentation : public QWidget
{
    Q_OBJECT
public:
    explicit DlgPresentation(QWidget *parent = nullptr);
    ~DlgPresentation() override;

    // How many screens the desktop has; tests put their own count here.
    static std::function<int()> &screenCount();

protected Q_SLOTS:
    void screenComboChanged(int which);

private:
    Ui_DlgPresentationBase *m_dlg;
};

#endif
