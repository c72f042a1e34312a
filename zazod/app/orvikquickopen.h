#ifndef ORVIK_QUICKOPEN_H
#define ORVIK_QUICKOPEN_H

// The quick-open form of a main window: a page of the window's main stack
// that takes the place of the views while the user picks a document.

#include <QWidget>

class ZazodMainWindow;

class ZazodQuickOpen : public QWidget
{
    Q_OBJECT
public:
    ZazodQuickOpen(QWidget *parent, ZazodMainWindow *mainWindow);
    ~ZazodQuickOpen() override;

private:
    ZazodMainWindow *m_mainWindow;
};

#endif
