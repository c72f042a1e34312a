#ifndef PENNA_TEMPLATEINTERFACE_H
#define PENNA_TEMPLATEINTERFACE_H

// Inserting templates with editable fields ("${name}") into a view.

#include <penna/cursor.h>

#include <QMap>
#include <QString>
#include <QObject>

namespace Penna
{
class TemplateInterface
{
public:
    TemplateInterface();
    virtual ~TemplateInterface();

    // Inserts the template at the position; initialValues preset fields by name.
    bool insertTemplateText(const Cursor &insertPosition, const QString &templateString,
                            const QMap<QString, QString> &initialValues);

protected:
    virtual bool insertTemplateTextImplementation(const Cursor &insertPosition, const QString &templateString,
                                                  const QMap<QString, QString> &initialValues) = 0;
};
}

Q_DECLARE_INTERFACE(Penna::TemplateInterface, "org.vexa.Penna.TemplateInterface")

#endif
