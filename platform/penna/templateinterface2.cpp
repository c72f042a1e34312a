/*
 * Follows the same path as the base class's insertion, reusing its static field scan, and passes
 * the script pointer through untouched. An invalid position returns false before the template is
 * scanned.
 */
#include "templateinterface2.h"

namespace Penna
{
TemplateInterface2::TemplateInterface2() = default;
TemplateInterface2::~TemplateInterface2() = default;

bool TemplateInterface2::insertTemplateText(const Cursor &insertPosition, const QString &templateString,
                                            const QMap<QString, QString> &initialValues, TemplateScript *templateScript)
{
    if (!insertPosition.isValid()) {
        return false;
    }
    return insertTemplateTextImplementation(insertPosition, templateString,
                                            templateInitialValues(templateString, initialValues), templateScript);
}
}
