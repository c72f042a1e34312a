#ifndef ORVIK_SCHEMACONFIG_H
#define ORVIK_SCHEMACONFIG_H

// The Fonts & Colors page: the colour schema new views use.

#include "orvikconfigpage.h"

class QComboBox;

class ZazodSchemaConfigPage : public ZazodConfigPage
{
    Q_OBJECT

public:
    explicit ZazodSchemaConfigPage(QWidget *parent);
    ~ZazodSchemaConfigPage() override;

    QComboBox *defaultSchemaCombo() const { return m_defaultSchemaCombo; }

public Q_SLOTS:
    void apply() override;
    void reload();
    void reset() override;
    void defaults() override;

private:
    QComboBox *m_defaultSchemaCombo;
};

#endif
