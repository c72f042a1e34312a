#ifndef VMIMETYPECHOOSERDIALOG_H
#define VMIMETYPECHOOSERDIALOG_H

// A dialog listing the known MIME types with check boxes; exec() passes
// through the dialog responder, whose answer value is the chosen type names.

#include "vdialog.h"

#include <QStringList>

class VMimeTypeChooserDialogPrivate;

class VMimeTypeChooserDialog : public VDialog
{
    Q_OBJECT
public:
    VMimeTypeChooserDialog(const QString &caption = QString(), const QString &text = QString(),
                           const QStringList &selectedMimeTypes = QStringList(),
                           const QString &defaultGroup = QString(), QWidget *parent = nullptr);
    ~VMimeTypeChooserDialog() override;

    QString text() const;
    QString defaultGroup() const;
    // The checked types, sorted by name.
    QStringList mimeTypes() const;
    // The glob patterns of the checked types, in their order.
    QStringList patterns() const;

    int exec() override;

private:
    QScopedPointer<VMimeTypeChooserDialogPrivate> d;
};

#endif
