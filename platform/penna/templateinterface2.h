/*
 * Extends template insertion by a pair of overloads that carry a script pointer. The
 * using-declarations keep the base's three-argument forms visible, which the same-named
 * declarations here would otherwise hide.
 */
#ifndef PENNA_TEMPLATEINTERFACE2_H
#define PENNA_TEMPLATEINTERFACE2_H

// Template insertion with a registered script whose functions the fields may call.

#include <penna/templateinterface.h>
#include <QObject>

namespace Penna
{
class TemplateScript;

class TemplateInterface2 : public TemplateInterface
{
public:
    TemplateInterface2();
    ~TemplateInterface2() override;

    using TemplateInterface::insertTemplateText;
    bool insertTemplateText(const Cursor &insertPosition, const QString &templateString,
                            const QMap<QString, QString> &initialValues, TemplateScript *templateScript);

protected:
    using TemplateInterface::insertTemplateTextImplementation;
    // The three-argument form stays pure as well, so a concrete class has to implement both.
    virtual bool insertTemplateTextImplementation(const Cursor &insertPosition, const QString &templateString,
                                                  const QMap<QString, QString> &initialValues,
                                                  TemplateScript *templateScript) = 0;
};
}

Q_DECLARE_INTERFACE(Penna::TemplateInterface2, "org.vexa.Penna.TemplateInterface2")

#endif
