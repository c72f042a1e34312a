#ifndef PERUSA_CHOOSEENGINEDIALOG_P_H
#define PERUSA_CHOOSEENGINEDIALOG_P_H

#include "vdialog.h"
#include "vmimetype.h"

#include <QStringList>

class Ui_ChooseEngineWidget;

// Asks which back-end to use when several can read a document's type.
class ChooseEngineDialog : public VDialog
{
    Q_OBJECT
public:
    ChooseEngineDialog(const QStringList &generators, const VMimeType::Ptr &mime, QWidget *parent = nullptr);
    ~ChooseEngineDialog() override;

    // The index of the chosen entry in the list given.
    int selectedGenerator() const;

private:
    Ui_ChooseEngineWidget *m_widget;
};

#endif
