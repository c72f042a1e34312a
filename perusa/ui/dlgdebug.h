#ifndef DLGDEBUG_H
#define DLGDEBUG_H

// A page of debugging switches; the preferences dialog does not add it.

#include <QWidget>

class DlgDebug : public QWidget
{
    Q_OBJECT
public:
    explicit DlgDebug(QWidget *parent = nullptr);
    ~DlgDebug() override;
};

#endif
