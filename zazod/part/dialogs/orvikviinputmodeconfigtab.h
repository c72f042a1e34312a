#ifndef ORVIK_VIINPUTMODECONFIGTAB_H
#define ORVIK_VIINPUTMODECONFIGTAB_H

// The Vi Input Mode tab of the Editing page: vi mode defaults and the key mappings of the normal, insert and visual modes.

#include "orvikconfigpage.h"

#include "orvikviglobal.h"

class QTableWidget;
class Ui_ViInputModeConfigWidget;

class ZazodViInputModeConfigTab : public ZazodConfigPage
{
    Q_OBJECT

public:
    explicit ZazodViInputModeConfigTab(QWidget *parent);
    ~ZazodViInputModeConfigTab() override;

    Ui_ViInputModeConfigWidget *ui() const { return m_ui; }

public Q_SLOTS:
    void apply() override;
    void reload();
    void reset() override { }
    void defaults() override { }

    void addMappingRow();
    void removeSelectedMappingRows();
    void importNormalMappingRow();

private:
    void reloadTab(QTableWidget *table, ZazodViGlobal::MappingMode mode);
    // The number of rows refused for being too long.
    int applyTab(QTableWidget *table, ZazodViGlobal::MappingMode mode);
    // The table of the mode tab shown now.
    QTableWidget *currentTable() const;

    Ui_ViInputModeConfigWidget *m_ui;

public:
    // The largest vim configuration file that is imported. A vimrc is a few
    // kilobytes; the bound keeps a wrong pick from filling the table.
    static constexpr qint64 MaximumVimrcSize = 1024 * 1024;
};

#endif
