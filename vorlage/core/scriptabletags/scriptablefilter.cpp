#include "scriptablefilter.h"

#include "exception.h"
#include "scriptablesafestring.h"
#include "scriptutils_p.h"
#include "util.h"

#include <memory>
#include <vector>

namespace
{
QScriptValue wrapSafeString(QScriptEngine *engine, const Vorlage::SafeString &content,
                            std::vector<std::unique_ptr<ScriptableSafeString>> &made)
{
    made.emplace_back(new ScriptableSafeString(engine));
    made.back()->setContent(content);
    return engine->newQObject(made.back().get());
}

QVariant fromScript(const QScriptValue &result)
{
    if (result.isString())
        return QVariant::fromValue(Vorlage::SafeString(result.toString()));
    if (result.isQObject()) {
        if (auto *safeString = qobject_cast<ScriptableSafeString *>(result.toQObject()))
            return QVariant::fromValue(safeString->wrappedString());
        return QVariant();
    }
    if (result.isVariant())
        return result.toVariant();
    if (result.isArray()) {
        QVariantList list;
        const int length = result.property(QStringLiteral("length")).toInt32();
        for (int i = 0; i < length; ++i)
            list << result.property(i).toVariant();
        return list;
    }
    return QVariant();
}
}

ScriptableFilter::ScriptableFilter(QScriptValue filterObject, QScriptEngine *engine)
    : m_filterObject(filterObject)
    , m_scriptEngine(engine)
{
}

ScriptableFilter::~ScriptableFilter() = default;

bool ScriptableFilter::isSafe() const
{
    const QScriptValue safe = m_filterObject.property(QStringLiteral("isSafe"));
    return safe.isBool() && safe.toBool();
}

QVariant ScriptableFilter::doFilter(const QVariant &input, const QVariant &argument, bool autoescape) const
{
    Q_UNUSED(autoescape)
    QScriptEngine *engine = m_scriptEngine.data();
    if (!engine) {
        throw Vorlage::Exception(Vorlage::TagSyntaxError,
                                 QStringLiteral("The script engine of filter %1 no longer exists")
                                     .arg(m_filterObject.property(QStringLiteral("filterName")).toString()));
    }

    // The safe-string objects made for this call go when it ends; the result
    // is copied out first.
    std::vector<std::unique_ptr<ScriptableSafeString>> made;
    QScriptValueList args;
    if (input.userType() == QMetaType::QVariantList) {
        const QVariantList list = input.toList();
        QScriptValue array = engine->newArray(list.size());
        for (int i = 0; i < list.size(); ++i) {
            QObject *object = list.at(i).value<QObject *>();
            array.setProperty(i, object ? engine->newQObject(object) : engine->newVariant(list.at(i)),
                              QScriptValue::KeepExistingFlags);
        }
        args << array;
    } else if (Vorlage::isSafeString(input) || !input.isValid()) {
        // A missing value reaches the filter as the empty text the engine
        // prints for it, not as a variant that reads "undefined".
        args << wrapSafeString(engine, Vorlage::getSafeString(input), made);
    } else if (QObject *object = input.value<QObject *>()) {
        args << engine->newQObject(object);
    } else {
        args << engine->newVariant(input);
    }

    if (argument.userType() == qMetaTypeId<Vorlage::SafeString>())
        args << wrapSafeString(engine, argument.value<Vorlage::SafeString>(), made);
    else
        args << engine->newVariant(argument);

    QScriptValue filter = m_filterObject;
    const QScriptValue result = filter.call(QScriptValue(), args);
    if (engine->hasUncaughtException()) {
        // A filter that throws gives the value it threw, read like any
        // result (an error object reads as a missing value), and the
        // template goes on rendering. The exception is cleared so that the
        // next call into the engine starts clean.
        qWarning("Script filter %s failed: \"%s\"",
                 qPrintable(m_filterObject.property(QStringLiteral("filterName")).toString()),
                 qPrintable(engine->uncaughtException().toString()));
        engine->clearExceptions();
    }
    return fromScript(result);
}
