#include "templateinterface.h"

namespace Penna
{
TemplateInterface::TemplateInterface() = default;
TemplateInterface::~TemplateInterface() = default;

bool TemplateInterface::insertTemplateText(const Cursor &insertPosition, const QString &templateString,
                                           const QMap<QString, QString> &initialValues)
{
    if (!insertPosition.isValid()) {
        return false;
    }
    return insertTemplateTextImplementation(insertPosition, templateString, initialValues);
}
}
