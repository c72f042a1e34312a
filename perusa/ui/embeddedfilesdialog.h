#ifndef EMBEDDEDFILESDIALOG_H
#define EMBEDDEDFILESDIALOG_H

// The files attached to the open document, with their sizes and dates; the
// selected ones are saved to disk one after the other.

#include "embeddedfile.h"
#include "vdialog.h"

#include <QMetaType>

class QTreeWidget;

namespace Perusa
{
class Document;
}

class EmbeddedFilesDialog : public VDialog
{
    Q_OBJECT
public:
    // Each row keeps its file (the back-end's) under this role of column 0,
    // numbered as the viewer counts its user roles (from 32).
    enum { EmbeddedFileRole = 132 };

    EmbeddedFilesDialog(QWidget *parent, const Perusa::Document *document);
    ~EmbeddedFilesDialog() override;

    QTreeWidget *view() const { return m_view; }

private Q_SLOTS:
    void saveFile();
    void attachViewContextMenu(const QPoint &pos);
    void updateSaveButton();

private:
    void saveFile(Perusa::EmbeddedFile *ef);

    QTreeWidget *m_view;
};

Q_DECLARE_METATYPE(Perusa::EmbeddedFile *)

#endif
