#include "orvikviewaccessible.h"

#include "orvikviewinternal.h"

ZazodViewAccessible::ZazodViewAccessible(ZazodViewInternal *textArea)
    : QAccessibleWidget(textArea, QAccessible::EditableText)
{
}

ZazodViewInternal *ZazodViewAccessible::textArea() const
{
    return static_cast<ZazodViewInternal *>(widget());
}
