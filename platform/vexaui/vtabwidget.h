#ifndef VTABWIDGET_H
#define VTABWIDGET_H

// The platform's tab widget.

#include <QTabWidget>

class VTabWidget : public QTabWidget
{
    Q_OBJECT
public:
    explicit VTabWidget(QWidget *parent = nullptr);
    ~VTabWidget() override;

    void setTabBarHidden(bool hide);
    bool isTabBarHidden() const;
};

#endif
