#ifndef VSTATUSBAR_H
#define VSTATUSBAR_H

// The platform's status bar: a row of items under a window or pane, normal
// items on the left, permanent ones on the right.

#include <QStatusBar>

class VStatusBar : public QStatusBar
{
    Q_OBJECT
public:
    explicit VStatusBar(QWidget *parent = nullptr);
    ~VStatusBar() override;
};

#endif
