#ifndef PENNA_ANNOTATIONMODEL_H
#define PENNA_ANNOTATIONMODEL_H

// The per-line annotation data of a document (text, colours, tool tip, group).

#include <QObject>
#include <QVariant>

namespace Penna
{
class AnnotationModel : public QObject
{
    Q_OBJECT
public:
    // Lines with the same identifier form one group (highlighted together).
    enum { GroupIdentifierRole = Qt::UserRole };

    explicit AnnotationModel(QObject *parent = nullptr);
    ~AnnotationModel() override;

    // Qt::DisplayRole, Qt::ToolTipRole, Qt::ForegroundRole, Qt::BackgroundRole
    // and GroupIdentifierRole for one line.
    virtual QVariant data(int line, Qt::ItemDataRole role) const = 0;

Q_SIGNALS:
    void reset();
    void lineChanged(int line);
};
}

#endif
