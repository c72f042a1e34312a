#include "orvikquickopen.h"

ZazodQuickOpen::ZazodQuickOpen(QWidget *parent, ZazodMainWindow *mainWindow)
    : QWidget(parent)
    , m_mainWindow(mainWindow)
{
}

ZazodQuickOpen::~ZazodQuickOpen() = default;
