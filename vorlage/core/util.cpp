/*
 * Gives template values, held as QVariant, one common meaning: whether they are true, whether two
 * are equal, what text they have and how lists print. Most of it rests on getSafeString, which
 * turns a value into text with a safety mark; truth and list printing fall back on it for strings.
 * The functions keep no state apart from one constant table of types and work on copies, except
 * that appendPrintedList adds to the caller's string.
 */
#include "util.h"

#include "metaenumvariable.h"
#include "metatype.h"
#include "util_p.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QTime>
#include <QVector>

using namespace Vorlage;

namespace
{
// Accepts QObject* itself as well as registered pointers to classes derived from it, which have
// type ids of their own.
bool holdsQObject(const QVariant &variant)
{
    return variant.userType() == QMetaType::QObjectStar
           || (QMetaType::typeFlags(variant.userType()) & QMetaType::PointerToQObject);
}
}

// Removes the first and last character without looking at them, so the caller must pass text that
// is still quoted. Content of two backslashes and an apostrophe becomes one backslash and an
// apostrophe; replacing backslash pairs first would leave the apostrophe alone.
QString Vorlage::unescapeStringLiteral(const QString &input)
{
    if (input.size() < 2)
        return QString();
    // The order matters: see the backslash pair before an apostrophe.
    return input.mid(1, input.size() - 2)
        .replace(QLatin1String("\\'"), QLatin1String("'"))
        .replace(QLatin1String("\\\""), QLatin1String("\""))
        .replace(QLatin1String("\\\\"), QLatin1String("\\"));
}

bool Vorlage::variantIsTrue(const QVariant &variant)
{
    if (!variant.isValid())
        return false;
    switch (variant.userType()) {
    case QMetaType::Bool:
        return variant.toBool();
    case QMetaType::Int:
        // Only positive numbers are true: -1 counts as false, just like 0, and the same goes for
        // doubles.
        return variant.toInt() > 0;
    case QMetaType::Double:
        return variant.toDouble() > 0;
    case QMetaType::QVariantList:
        return !variant.value<QVariantList>().isEmpty();
    case QMetaType::QVariantHash:
        return !variant.value<QVariantHash>().isEmpty();
    default:
        break;
    }
    // Comes before the text test below, since an object is judged by its pointer and its own
    // "__true__" property and not by any text.
    if (holdsQObject(variant)) {
        const QObject *object = variant.value<QObject *>();
        if (!object)
            return false;
        const QVariant truth = object->property("__true__");
        // An object without that property is true; one that has it decides for itself.
        return !truth.isValid() || truth.toBool();
    }
    // Any text that is not empty is true, including the string "0".
    return !getSafeString(variant).get().isEmpty();
}

SafeString Vorlage::getSafeString(const QVariant &input)
{
    if (input.userType() == qMetaTypeId<SafeString>())
        return input.value<SafeString>();
    // Text that arrives without a mark counts as not safe. Values with no string form become empty
    // text.
    return SafeString(input.toString(), SafeString::NotSafe);
}

QVariantList Vorlage::variantToList(const QVariant &variant)
{
    return MetaType::toVariantList(variant);
}

SafeString Vorlage::markSafe(const SafeString &input)
{
    SafeString result = input;
    result.setSafety(SafeString::Safe);
    return result;
}

// Only sets the mark and leaves the text alone. For safe input the mark is cleared, so that text
// is not escaped.
SafeString Vorlage::markForEscaping(const SafeString &input)
{
    SafeString result = input;
    if (input.isSafe())
        result.setNeedsEscape(false);
    else
        result.setNeedsEscape(true);
    return result;
}

// Asks about the type and not about the mark: a plain QString and a SafeString marked unsafe both
// give true.
bool Vorlage::isSafeString(const QVariant &input)
{
    const int type = input.userType();
    return type == qMetaTypeId<SafeString>() || type == QMetaType::QString;
}

bool Vorlage::supportedOutputType(const QVariant &input)
{
    static const QList<int> types = {
        qMetaTypeId<SafeString>(), QMetaType::QString, QMetaType::Bool,  QMetaType::Int,
        QMetaType::Double,         QMetaType::QDate,   QMetaType::QTime, QMetaType::QDateTime};
    return types.contains(input.userType());
}

bool Vorlage::equals(const QVariant &lhs, const QVariant &rhs)
{
    const int safeStringType = qMetaTypeId<SafeString>();
    const int enumType = qMetaTypeId<MetaEnumVariable>();

    // Strings are equal when their texts are; the safety marks play no part. A SafeString never
    // equals a value that is not a string.
    if (lhs.userType() == safeStringType) {
        if (rhs.userType() == safeStringType)
            return lhs.value<SafeString>().get() == rhs.value<SafeString>().get();
        if (rhs.userType() == QMetaType::QString)
            return lhs.value<SafeString>().get() == rhs.toString();
        return false;
    }
    if (rhs.userType() == safeStringType && lhs.userType() == QMetaType::QString)
        return rhs.value<SafeString>().get() == lhs.toString();
    // An enumeration value compares with another one or with an Int by its number; other types are
    // unequal. The test further down covers the same pair in the other order.
    if (rhs.userType() == enumType) {
        if (lhs.userType() == enumType)
            return rhs.value<MetaEnumVariable>() == lhs.value<MetaEnumVariable>();
        if (lhs.userType() == QMetaType::Int)
            return rhs.value<MetaEnumVariable>().value == lhs.toInt();
        return false;
    }
    if (lhs.userType() == enumType)
        return rhs.userType() == QMetaType::Int && lhs.value<MetaEnumVariable>().value == rhs.toInt();
    // QVariant's own comparison may convert between types, so 1 and 1.0 could pass as equal; the
    // type check rules that out.
    return lhs == rhs && lhs.userType() == rhs.userType();
}

bool Vorlage::appendPrintedList(const QVariantList &list, int maxDepth, QString &output)
{
    // The lists being printed, outermost first, each with the index of its
    // next item: a walk with a stack of its own, so that no nesting depth
    // can exhaust the thread's.
    struct Level {
        QVariantList items;
        int next;
    };
    QVector<Level> open{{list, 0}};
    output += QLatin1Char('[');
    while (!open.isEmpty()) {
        // This reference is valid only until open grows or shrinks, which is why both places that
        // change it are done with level by then.
        Level &level = open.last();
        if (level.next == level.items.size()) {
            output += QLatin1Char(']');
            open.removeLast();
            continue;
        }
        // Moved on before the item is handled, so that after an inner list closes, this level
        // continues with the item behind it.
        const int index = level.next++;
        if (index > 0)
            output += QLatin1String(", ");
        const QVariant &item = level.items.at(index);
        switch (item.userType()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
            output += item.toString();
            break;
        case QMetaType::QVariantList: {
            // open.size() is the depth of the list being printed. With a bound of 500, a list
            // inside the 500th is refused; output then keeps what was appended so far, and the
            // caller has to discard it.
            if (maxDepth >= 0 && open.size() >= maxDepth)
                return false;
            // Taken out before the stack grows, which may move level.
            const QVariantList inner = item.value<QVariantList>();
            output += QLatin1Char('[');
            open.append({inner, 0});
            break;
        }
        default:
            // Items of other types add no text, though their separator is already written: 1,
            // true, 2 prints as "[1, , 2]".
            if (isSafeString(item))
                output += QLatin1String("u'") + getSafeString(item).get() + QLatin1Char('\'');
            break;
        }
    }
    return true;
}

SafeString Vorlage::toString(const QVariantList &list)
{
    QString output;
    // A negative bound switches the depth check off, so the call cannot answer false and its
    // result is not needed.
    appendPrintedList(list, -1, output);
    return SafeString(output, SafeString::NotSafe);
}
