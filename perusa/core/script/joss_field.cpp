/*
 * Lets scripts read form fields and change the text of writable text fields. wrapField ties a
 * FormField pointer to the shared prototype, and the callbacks get it back as void *. The value
 * property takes one of two paths: for a read-only field it works on a process-wide table of
 * assigned values, for others on the form field itself. initType must run before wrapField, since
 * it creates the prototype.
 */
#include "joss_field.h"

#include "debugarea_p.h"
#include "form.h"
#include "page.h"

#include "jossinterpreter.h"
#include "jossprototype.h"
#include "vdebug.h"

#include <QHash>

namespace Perusa
{

namespace
{

JossPrototype *g_fieldProto = nullptr;
// What scripts assigned to read-only fields, by field.
QHash<FormField *, JossObject> *g_fieldCache = nullptr;

FormField *fieldOf(void *object)
{
    return static_cast<FormField *>(object);
}

// The table is made on first use; clearCachedFields tests the pointer directly so that clearing
// never makes one. The keys are plain addresses, so an entry outlives its field until the table is
// cleared, and a new field at the same address would find the old value.
QHash<FormField *, JossObject> &fieldCache()
{
    if (!g_fieldCache)
        g_fieldCache = new QHash<FormField *, JossObject>;
    return *g_fieldCache;
}

// A signature field's kind, which back-ends may report beyond the three
// kinds the viewer edits.
const int signatureKind = 3;

QString fieldKindName(const FormField *field)
{
    // The cast to int lets signatureKind stand as a case beside the enumerators. A type or subtype
    // that matches no case ends at the null string below.
    switch (int(field->type())) {
    case FormField::FormButton:
        switch (static_cast<const FormFieldButton *>(field)->buttonType()) {
        case FormFieldButton::Push:
            return QStringLiteral("button");
        case FormFieldButton::CheckBox:
            return QStringLiteral("checkbox");
        case FormFieldButton::Radio:
            return QStringLiteral("radiobutton");
        }
        break;
    case FormField::FormText:
        return QStringLiteral("text");
    case FormField::FormChoice:
        switch (static_cast<const FormFieldChoice *>(field)->choiceType()) {
        case FormFieldChoice::ComboBox:
            return QStringLiteral("combobox");
        case FormFieldChoice::ListBox:
            return QStringLiteral("listbox");
        }
        break;
    case signatureKind:
        return QStringLiteral("signature");
    }
    return QString();
}

JossObject fieldGetDoc(JossContext *context, void *)
{
    // The document is the global object of the running context, so a field object needs no pointer
    // to it.
    return context->interpreter()->globalObject();
}

JossObject fieldGetName(JossContext *, void *object)
{
    return JossString(fieldOf(object)->name());
}

JossObject fieldGetReadOnly(JossContext *, void *object)
{
    return JossBoolean(fieldOf(object)->isReadOnly());
}

void fieldSetReadOnly(JossContext *, void *, const JossObject &)
{
    vDebug(Perusa::DebugArea) << "Not implemented: setting readonly property";
}

JossObject fieldGetType(JossContext *, void *object)
{
    return JossString(fieldKindName(fieldOf(object)));
}

JossObject fieldGetValue(JossContext *context, void *object)
{
    FormField *field = fieldOf(object);
    if (field->isReadOnly()) {
        // A read-only field shows what a script last assigned to it, or an empty string if nothing
        // was assigned; the field's own text is not consulted.
        const auto it = fieldCache().constFind(field);
        const JossObject value = it != fieldCache().constEnd() ? it.value() : JossString(QString());
        vDebug(Perusa::DebugArea) << "Getting the value of a readonly field" << field->name() << ":"
                                  << value.toString(context);
        return value;
    }
    // Of the writable fields only text fields have a value here. Others give undefined, and
    // fieldSetValue ignores assignments to them.
    if (field->type() == FormField::FormText)
        return JossString(static_cast<FormFieldText *>(field)->text());
    return JossUndefined();
}

void fieldSetValue(JossContext *context, void *object, const JossObject &value)
{
    FormField *field = fieldOf(object);
    if (field->isReadOnly()) {
        vDebug(Perusa::DebugArea) << "Trying to change the readonly field" << field->name() << "to"
                                  << value.toString(context);
        // insert replaces an earlier entry for the same field, so the last assignment wins.
        fieldCache().insert(field, value);
        return;
    }
    if (field->type() == FormField::FormText)
        static_cast<FormFieldText *>(field)->setText(value.toString(context));
}

}

void JSField::initType(JossContext *context)
{
    static bool initialized = false;
    if (initialized)
        return;
    initialized = true;

    if (!g_fieldProto)
        g_fieldProto = new JossPrototype;

    g_fieldProto->defineProperty(context, QStringLiteral("doc"), fieldGetDoc);
    g_fieldProto->defineProperty(context, QStringLiteral("name"), fieldGetName);
    g_fieldProto->defineProperty(context, QStringLiteral("readonly"), fieldGetReadOnly, fieldSetReadOnly);
    g_fieldProto->defineProperty(context, QStringLiteral("type"), fieldGetType);
    g_fieldProto->defineProperty(context, QStringLiteral("value"), fieldGetValue, fieldSetValue);
}

JossObject JSField::wrapField(JossContext *context, FormField *field, Page *page)
{
    JossObject object = g_fieldProto->constructObject(context, field);
    // The prototype's getters receive the field alone, so the page number is stored on the object
    // itself, as it stands at the time of wrapping.
    object.setProperty(context, QStringLiteral("page"), int(page->number()));
    return object;
}

void JSField::clearCachedFields()
{
    if (g_fieldCache)
        g_fieldCache->clear();
}

}
