#ifndef PLEXA_MAINWINDOW_H
#define PLEXA_MAINWINDOW_H

// A main window that hosts embeddable components: their GUI clients merge
// into the window's menus and tool bars through its GUI factory.

#include <vxmlguiwindow.h>

namespace Plexa
{

class MainWindow : public VXmlGuiWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~MainWindow() override;
};

}

#endif
