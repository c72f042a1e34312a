#ifndef VPAGEDIALOG_H
#define VPAGEDIALOG_H

// A dialog of several pages with a navigation list (or tabs) beside them.

#include "vdialog.h"

#include <QList>

class VPageWidgetItem;
class VPageDialogPrivate;

class VPageDialog : public VDialog
{
    Q_OBJECT
public:
    enum FaceType { Auto, Plain, List, Tree, Tabbed };
    Q_ENUM(FaceType)

    explicit VPageDialog(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~VPageDialog() override;

    void setFaceType(FaceType faceType);
    FaceType faceType() const;

    // Adds a page; the dialog owns the item and takes the widget over.
    VPageWidgetItem *addPage(QWidget *widget, const QString &name);
    void addPage(VPageWidgetItem *item);
    VPageWidgetItem *insertPage(VPageWidgetItem *before, QWidget *widget, const QString &name);
    void insertPage(VPageWidgetItem *before, VPageWidgetItem *item);
    VPageWidgetItem *addSubPage(VPageWidgetItem *parent, QWidget *widget, const QString &name);
    void addSubPage(VPageWidgetItem *parent, VPageWidgetItem *item);
    // Removes and deletes the page (its sub-pages too).
    void removePage(VPageWidgetItem *item);

    void setCurrentPage(VPageWidgetItem *item);
    VPageWidgetItem *currentPage() const;
    QList<VPageWidgetItem *> pages() const;

Q_SIGNALS:
    void currentPageChanged(VPageWidgetItem *current, VPageWidgetItem *before);
    void pageRemoved(VPageWidgetItem *page);

private:
    QScopedPointer<VPageDialogPrivate> d;
};

#endif
