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

    // Inserts the template at the position; initialValues preset fields by
    // name, and every other field of the template gets its default text.
    bool insertTemplateText(const Cursor &insertPosition, const QString &templateString,
                            const QMap<QString, QString> &initialValues);

    // The given values, plus one for every other field name of the
    // template: the default text of its first "name:default" field ("\}"
    // read as "}"), else the name itself; "cursor" and "selection" get an
    // empty value.
    static QMap<QString, QString> templateInitialValues(const QString &templateString,
                                                        const QMap<QString, QString> &initialValues);

protected:
    virtual bool insertTemplateTextImplementation(const Cursor &insertPosition, const QString &templateString,
                                                  const QMap<QString, QString> &initialValues) = 0;
};
}

Q_DECLARE_INTERFACE(Penna::TemplateInterface, "org.vexa.Penna.TemplateInterface")

#endif
