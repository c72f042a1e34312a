#ifndef PERUSA_JOSS_FIELD_H
#define PERUSA_JOSS_FIELD_H

#include "jossobject.h"

class JossContext;

namespace Perusa
{

class FormField;
class Page;

// The form field objects that the document's getField hands out. Values
// that scripts assign to read-only fields are kept aside for the process,
// the field itself unchanged, until clearCachedFields.
class JSField
{
public:
    static void initType(JossContext *context);
    static JossObject wrapField(JossContext *context, FormField *field, Page *page);
    static void clearCachedFields();
};

}

#endif
