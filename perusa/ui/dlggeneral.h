#ifndef DLGGENERAL_H
#define DLGGENERAL_H

// The General page of the viewer preferences: appearance, program
// features and view options. Which options show depends on how the viewer
// is embedded.

#include "embedmode.h"

#include <QWidget>

class Ui_DlgGeneralBase;

class DlgGeneral : public QWidget
{
    Q_OBJECT
public:
    DlgGeneral(QWidget *parent, Perusa::EmbedMode embedMode);
    ~DlgGeneral() override;

private:
    Ui_DlgGeneralBase *m_dlg;
};

#endif
