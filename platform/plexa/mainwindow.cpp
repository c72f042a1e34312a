/*
 * Passes parent and flags on to VXmlGuiWindow and adds no behaviour.
 */
#include "mainwindow.h"

namespace Plexa
{

MainWindow::MainWindow(QWidget *parent, Qt::WindowFlags flags)
    : VXmlGuiWindow(parent, flags)
{
}

MainWindow::~MainWindow() = default;

}
