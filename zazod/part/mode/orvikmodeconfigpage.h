#ifndef ORVIK_MODECONFIGPAGE_H
#define ORVIK_MODECONFIGPAGE_H

// The file-type page, a tab of the Open/Save page: it works on copies of
// the registry's file types and hands the whole list back when applied.

#include "orvikconfigpage.h"
#include "orvikfiletype.h"

#include <QList>

class Ui_FileTypeConfigWidget;

class ModeConfigPage : public ZazodConfigPage
{
    Q_OBJECT

public:
    explicit ModeConfigPage(QWidget *parent);
    ~ModeConfigPage() override;

    const QList<ZazodFileType *> &types() const { return m_types; }
    // The copy whose values the property widgets hold; -1 for none.
    int shownType() const { return m_lastType; }

public Q_SLOTS:
    void apply() override;
    void reload();
    void reset() override;
    void defaults() override;

private Q_SLOTS:
    void update();
    void deleteType();
    void newType();
    void typeChanged(int type);
    void showMTDlg();
    void save();
    void hlDownload();

private:
    void showHighlighting(const QString &highlighting);
    void showIndenter(const QString &indenter);

    Ui_FileTypeConfigWidget *ui;
    QList<ZazodFileType *> m_types;
    int m_lastType = -1;
};

#endif
