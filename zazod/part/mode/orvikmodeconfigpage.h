#ifndef ORVIK_MODECONFIGPAGE_H
#define ORVIK_MODECONFIGPAGE_H

// The file-type page, a tab of the Open/Save page: it works on copies of
// the registry's file types and hands the whole list back when applied.

#include "orvikconfigpage.h"
#include "orvikfiletype.h"

#include <QList>

class QComboBox;

class ModeConfigPage : public ZazodConfigPage
{
    Q_OBJECT

public:
    explicit ModeConfigPage(QWidget *parent);
    ~ModeConfigPage() override;

    const QList<ZazodFileType *> &types() const { return m_types; }

public Q_SLOTS:
    void apply() override;
    void reload();
    void reset() override;
    void defaults() override;

private:
    QList<ZazodFileType *> m_types;
    QComboBox *m_typeCombo;
};

#endif
