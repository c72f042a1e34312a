#include "orvikscript.h"

#include "orvikaddressspace.h"
#include "orvikdebugareas.h"
#include "orvikdocument.h"
#include "orviklongoperation.h"
#include "orvikscriptdocument.h"
#include "orvikscriptview.h"
#include "orvikview.h"

#include <vdebug.h>
#include <vglobal.h>
#include <vlocale.h>
#include <vlocalizedstring.h>
#include <vstandarddirs.h>

#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QScriptContext>
#include <QScriptEngine>
#include <QScriptProgram>
#include <QTextStream>
#include <QAbstractEventDispatcher>
#include <QCoreApplication>

#include <penna/message.h>

#include <cstdio>

namespace
{
const char *const red = "\033[31m";
const char *const reset = "\033[0m";

void writeRed(const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fprintf(stderr, "%s%s%s\n", red, bytes.constData(), reset);
    std::fflush(stderr);
}

// How often a running script turns the event loop, where the time limit is
// looked at.
constexpr int TurnIntervalMs = 100;

int s_timeLimitMs = ZazodScript::DefaultTimeLimitMs;

// The function through which a run enters the engine: a call from C++ into
// the engine counts as evaluating, and so can be stopped, only inside an
// evaluation. Hidden from the scripts' enumerations.
const char *const RunnerName = "__zazodRun";

// The address space the first engine takes (2.01 GiB measured on x86-64,
// its code pool) and what a later one needs for its own heap and stack, with
// some room for what the script then allocates.
constexpr qint64 FirstEngineBytes = qint64(2200) << 20;
constexpr qint64 EngineBytes = qint64(64) << 20;

bool s_engineBuilt = false;

// Whether there is room to build a script engine now. The first engine of
// the process takes some 2 GiB of address space for its code, which stays
// taken when the engine goes, and an engine that finds no room crashes the
// process. Under an address-space limit the room is looked at before each
// engine, and none is built once there is too little: a text that took the
// room stays open, without scripts. The first one must leave as much room as
// the process holds, which an edit of the text it holds may need again (a
// long line is copied at each change of it). True means the caller builds
// one.
bool roomForEngine()
{
    const Zazod::AddressSpace space = Zazod::AddressSpace::now();
    const qint64 needed = s_engineBuilt ? EngineBytes : FirstEngineBytes + qMax(EngineBytes, space.inUse);
    if (space.limit >= 0 && space.limit - space.inUse < needed)
        return false;
    s_engineBuilt = true;
    return true;
}

// Whether path lies below folder (both canonical, folder with a slash).
bool isBelow(const QString &path, const QString &folder)
{
    return !folder.isEmpty() && path.startsWith(folder);
}
}

namespace Zazod
{
namespace Script
{
bool readFile(const QString &sourceUrl, QString &sourceCode)
{
    sourceCode = QString();
    QFile file(sourceUrl);
    if (!file.open(QIODevice::ReadOnly)) {
        vDebug(ZazodDebugArea::Commands) << i18n("Unable to find '%1'", sourceUrl);
        return false;
    }
    // Bytes that are no UTF-8 come out as replacement characters.
    sourceCode = QString::fromUtf8(file.readAll());
    file.close();
    return true;
}

QString findDataFile(const QString &folder, const QString &name)
{
    // Scripts may come from elsewhere (template snippets): a name stays
    // inside the script data folders of its kind.
    if (name.isEmpty() || QDir::isAbsolutePath(name) || name.startsWith(QLatin1Char('~')))
        return QString();
    const QStringList parts = name.split(QRegExp(QStringLiteral("[/\\\\]")));
    if (parts.contains(QStringLiteral("..")))
        return QString();
    const QString path = VGlobal::dirs()->findResource("data", folder + name);
    if (path.isEmpty())
        return QString();
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty())
        return QString();
    for (const QString &dir : VGlobal::dirs()->findDirs("data", folder)) {
        QString base = QFileInfo(dir).canonicalFilePath();
        if (base.isEmpty())
            continue;
        if (!base.endsWith(QLatin1Char('/')))
            base += QLatin1Char('/');
        if (isBelow(canonical, base))
            return path;
    }
    return QString();
}

QScriptValue read(QScriptContext *context, QScriptEngine *engine)
{
    Q_UNUSED(engine);
    QString data;
    for (int i = 0; i < context->argumentCount(); ++i) {
        const QString path = findDataFile(QStringLiteral("revuvidur/script/files/"), context->argument(i).toString());
        QString content;
        if (!path.isEmpty() && readFile(path, content))
            data += content;
    }
    return QScriptValue(data);
}

QScriptValue require(QScriptContext *context, QScriptEngine *engine)
{
    for (int i = 0; i < context->argumentCount(); ++i) {
        const QString path = findDataFile(QStringLiteral("revuvidur/script/libraries/"),
                                          context->argument(i).toString());
        if (path.isEmpty())
            continue;

        QScriptValue guard = engine->globalObject().property(QStringLiteral("require_guard"));
        if (guard.property(path).toBool())
            continue;

        QString code;
        if (!readFile(path, code))
            continue;

        // Marked before it runs, so a library that requires itself (directly
        // or through another one) runs once instead of recursing.
        if (guard.isObject())
            guard.setProperty(path, QScriptValue(true));

        // The library's declarations land in the scope of the code that
        // called require. The engine gives script function frames no
        // activation object of their own (it answers the global object), so
        // a library required inside a function declares globally too.
        if (QScriptContext *caller = context->parentContext()) {
            context->setActivationObject(caller->activationObject());
            context->setThisObject(caller->thisObject());
        }
        engine->evaluate(code, path, 1);
    }
    return engine->nullValue();
}

QScriptValue debug(QScriptContext *context, QScriptEngine *engine)
{
    QStringList message;
    for (int i = 0; i < context->argumentCount(); ++i)
        message << context->argument(i).toString();
    writeRed(message.join(QLatin1Char(' ')));
    return engine->nullValue();
}

namespace
{
// The texts and the extra arguments of a translation call: texts first, then
// (for the plural forms) the number, then the arguments to substitute.
struct TranslationCall {
    QStringList texts;
    int number = 0;
    QVariantList arguments;
};

TranslationCall takeArguments(QScriptContext *context, const char *name, int textCount, bool plural)
{
    const int minimum = textCount + (plural ? 1 : 0);
    if (context->argumentCount() < minimum) {
        vWarning(ZazodDebugArea::Commands)
            << QStringLiteral("wrong usage of %1:").arg(QLatin1String(name)).toUtf8().constData()
            << context->backtrace().join(QStringLiteral("\n\t"));
    }
    TranslationCall call;
    for (int i = 0; i < textCount; ++i)
        call.texts << (i < context->argumentCount() ? context->argument(i).toString() : QString());
    if (plural && textCount < context->argumentCount())
        call.number = context->argument(textCount).toInt32();
    for (int i = minimum; i < context->argumentCount(); ++i)
        call.arguments << context->argument(i).toVariant();
    return call;
}
}

QScriptValue i18n(QScriptContext *context, QScriptEngine *engine)
{
    Q_UNUSED(engine);
    const TranslationCall call = takeArguments(context, "i18n", 1, false);
    const VLocalizedString text = vi18n(call.texts.at(0).toUtf8().constData());
    return QScriptValue(substituteArguments(text, call.arguments, 99));
}

QScriptValue i18nc(QScriptContext *context, QScriptEngine *engine)
{
    Q_UNUSED(engine);
    const TranslationCall call = takeArguments(context, "i18nc", 2, false);
    const VLocalizedString text = vi18nc(call.texts.at(0).toUtf8().constData(), call.texts.at(1).toUtf8().constData());
    return QScriptValue(substituteArguments(text, call.arguments, 99));
}

QScriptValue i18np(QScriptContext *context, QScriptEngine *engine)
{
    Q_UNUSED(engine);
    const TranslationCall call = takeArguments(context, "i18np", 2, true);
    const VLocalizedString text = vi18np(call.texts.at(0).toUtf8().constData(), call.texts.at(1).toUtf8().constData())
                                      .subs(call.number);
    return QScriptValue(substituteArguments(text, call.arguments, 98));
}

QScriptValue i18ncp(QScriptContext *context, QScriptEngine *engine)
{
    Q_UNUSED(engine);
    const TranslationCall call = takeArguments(context, "i18ncp", 3, true);
    const VLocalizedString text = vi18ncp(call.texts.at(0).toUtf8().constData(), call.texts.at(1).toUtf8().constData(),
                                          call.texts.at(2).toUtf8().constData())
                                      .subs(call.number);
    return QScriptValue(substituteArguments(text, call.arguments, 98));
}

QString substituteArguments(const VLocalizedString &text, const QVariantList &arguments, int max)
{
    VLocalizedString result = text;
    const int count = qMin(max, arguments.size());
    for (int i = 0; i < count; ++i) {
        const QVariant &argument = arguments.at(i);
        switch (int(argument.type())) {
        case QVariant::Int:
            result = result.subs(argument.toInt());
            break;
        case QVariant::UInt:
            result = result.subs(argument.toUInt());
            break;
        case QVariant::LongLong:
            result = result.subs(argument.toLongLong());
            break;
        case QVariant::ULongLong:
            result = result.subs(argument.toULongLong());
            break;
        case QVariant::Double:
            result = result.subs(argument.toDouble());
            break;
        default:
            result = result.subs(argument.toString());
            break;
        }
    }
    return result.toString();
}
}
}

QScriptValue cursorToScriptValue(QScriptEngine *engine, const Penna::Cursor &cursor)
{
    const QString code = QStringLiteral("new Cursor(%1, %2);").arg(cursor.line()).arg(cursor.column());
    return engine->evaluate(code, QString(), 1);
}

void cursorFromScriptValue(const QScriptValue &obj, Penna::Cursor &cursor)
{
    cursor.setPosition(obj.property(QStringLiteral("line")).toInt32(),
                       obj.property(QStringLiteral("column")).toInt32());
}

QScriptValue rangeToScriptValue(QScriptEngine *engine, const Penna::Range &range)
{
    const QString code = QStringLiteral("new Range(%1, %2, %3, %4);")
                             .arg(range.start().line())
                             .arg(range.start().column())
                             .arg(range.end().line())
                             .arg(range.end().column());
    return engine->evaluate(code, QString(), 1);
}

void rangeFromScriptValue(const QScriptValue &obj, Penna::Range &range)
{
    const QScriptValue start = obj.property(QStringLiteral("start"));
    range.setStart(Penna::Cursor(start.property(QStringLiteral("line")).toInt32(),
                                 start.property(QStringLiteral("column")).toInt32()));
    const QScriptValue end = obj.property(QStringLiteral("end"));
    range.setEnd(Penna::Cursor(end.property(QStringLiteral("line")).toInt32(),
                               end.property(QStringLiteral("column")).toInt32()));
}

ZazodScript::ZazodScript(const QString &urlOrScript, InputType inputType)
    : m_url(inputType == InputFile ? urlOrScript : QString())
    , m_inputType(inputType)
    , m_script(inputType == InputText ? urlOrScript : QString())
{
}

ZazodScript::~ZazodScript()
{
    if (m_loadSuccessful) {
        const QString &catalog = m_generalHeader.i18nCatalog();
        if (!catalog.isEmpty()) {
            vDebug(ZazodDebugArea::General) << "unloading i18n catalog" << catalog;
            VGlobal::locale()->removeCatalog(catalog);
        }
    }
    m_engine.reset();
    m_document.reset();
    m_view.reset();
}

bool ZazodScript::load()
{
    if (m_loaded)
        return m_loadSuccessful;

    m_loaded = true;
    m_loadSuccessful = false;

    QString source;
    if (m_inputType == InputText) {
        source = m_script;
    } else if (!Zazod::Script::readFile(m_url, source)) {
        return false;
    }

    if (!roomForEngine()) {
        // Left out for good, as a stopped script is: the indenter falls back
        // to the normal one.
        m_stopped = true;
        writeRed(i18n("The script %1 cannot be loaded: there is no memory left for it.", displayName()));
        return false;
    }
    m_engine.reset(new QScriptEngine);
    m_engine->setProcessEventsInterval(TurnIntervalMs);
    qScriptRegisterMetaType<Penna::Cursor>(m_engine.get(), cursorToScriptValue, cursorFromScriptValue);
    qScriptRegisterMetaType<Penna::Range>(m_engine.get(), rangeToScriptValue, rangeFromScriptValue);

    QScriptValue global = m_engine->globalObject();
    // The engine's own helpers are no part of what scripts see.
    for (const char *name : {"print", "gc", "version"})
        global.setProperty(QLatin1String(name), QScriptValue());
    global.setProperty(QStringLiteral("read"), m_engine->newFunction(Zazod::Script::read));
    global.setProperty(QStringLiteral("require"), m_engine->newFunction(Zazod::Script::require));
    global.setProperty(QStringLiteral("require_guard"), m_engine->newObject());
    global.setProperty(QStringLiteral("debug"), m_engine->newFunction(Zazod::Script::debug));
    global.setProperty(QStringLiteral("i18n"), m_engine->newFunction(Zazod::Script::i18n));
    global.setProperty(QStringLiteral("i18nc"), m_engine->newFunction(Zazod::Script::i18nc));
    global.setProperty(QStringLiteral("i18ncp"), m_engine->newFunction(Zazod::Script::i18ncp));
    global.setProperty(QStringLiteral("i18np"), m_engine->newFunction(Zazod::Script::i18np));
    // The global object lists every property it has, whatever its flags, in a
    // for-in over it; its prototype hides the runner and still answers its
    // name.
    global.prototype().setProperty(QLatin1String(RunnerName), m_engine->newFunction(runWork, this),
                                   QScriptValue::ReadOnly | QScriptValue::Undeletable
                                       | QScriptValue::SkipInEnumeration);
    m_runProgram.reset(new QScriptProgram(QLatin1String(RunnerName) + QStringLiteral("()")));

    QScriptValue result;
    bool threw = false;
    // Evaluated at the top, where its declarations are globals.
    const bool ran = runInEngine(
        [&] {
            result = m_engine->evaluate(source, m_url, 1);
            threw = m_engine->hasUncaughtException();
            if (threw)
                displayBacktrace(result, i18n("Error loading script %1\n", m_url));
        },
        false);
    if (!ran || threw) {
        m_engine->clearExceptions();
        if (threw)
            m_engine.reset();
        return false;
    }

    m_document.reset(new ZazodScriptDocument);
    global.setProperty(QStringLiteral("document"), m_engine->newQObject(m_document.get(), QScriptEngine::QtOwnership));
    m_view.reset(new ZazodScriptView);
    global.setProperty(QStringLiteral("view"), m_engine->newQObject(m_view.get(), QScriptEngine::QtOwnership));

    m_loadSuccessful = true;

    const QString &catalog = m_generalHeader.i18nCatalog();
    if (!catalog.isEmpty()) {
        vDebug(ZazodDebugArea::General) << "loading i18n catalog" << catalog;
        VGlobal::locale()->insertCatalog(catalog);
    }
    return true;
}

// A run of a script under way: its clock, and from the engine's first turn
// of the event loop on, the long operation whose gate stands in the turns.
struct ZazodScript::Run {
    ZazodScript *script;
    bool eachCall;
    // How deep the calls into the script of the work nest.
    int depth = 0;
    QElapsedTimer clock;
    std::unique_ptr<ZazodLongOperation> operation;
};

QVector<ZazodScript::Run *> ZazodScript::s_runs;

bool ZazodScript::runLimited(const std::function<void()> &work)
{
    return run(work, false);
}

bool ZazodScript::runEachLimited(const std::function<void()> &work)
{
    return run(work, true);
}

bool ZazodScript::run(const std::function<void()> &work, bool eachCall)
{
    if (!load())
        return false;
    // Within a run of this script the engine is evaluating already: the
    // work calls in directly. A script that calls back into itself (through
    // the document) runs within the run under way and its limit; a call of
    // runEachLimited's work gets a limit of its own.
    if (m_run) {
        if (m_stopped)
            return false;
        if (m_run->eachCall && m_run->depth == 0)
            m_run->clock.restart();
        ++m_run->depth;
        work();
        --m_run->depth;
        return !m_stopped;
    }
    // A call from C++ into the engine counts as evaluating, and so can be
    // stopped, only inside an evaluation: the work runs inside one of the
    // runner.
    return runInEngine(
        [&] {
            m_work = &work;
            m_engine->evaluate(*m_runProgram);
            m_work = nullptr;
        },
        eachCall);
}

bool ZazodScript::runInEngine(const std::function<void()> &enter, bool eachCall)
{
    if (m_stopped || !m_engine)
        return false;
    watchTurns();
    Run run{this, eachCall};
    run.clock.start();
    m_run = &run;
    s_runs.append(&run);
    enter();
    s_runs.removeOne(&run);
    m_run = nullptr;
    // Gone before the report: the keys it held come after the script.
    run.operation.reset();
    m_engine->clearExceptions();
    if (!m_stopped)
        return true;
    m_loadSuccessful = false;
    reportStop();
    return false;
}

void ZazodScript::watchTurns()
{
    // The engine turns the event loop from inside a script's loops; each
    // turn starts with the dispatcher's awake(), before any event is
    // delivered. Nothing is set up for a run that never turns. A script with
    // no loop never turns: it runs to its end (a plain recursion ends at the
    // engine's depth limit).
    static bool watching = false;
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance(qApp ? qApp->thread() : nullptr);
    if (watching || !dispatcher)
        return;
    watching = true;
    QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, [] { turned(); });
}

void ZazodScript::turned()
{
    // Outer runs first: an inner run's operation joins the outer one's.
    for (Run *run : qAsConst(s_runs)) {
        ZazodScript *script = run->script;
        if (!run->operation) {
            run->operation.reset(new ZazodLongOperation(script->m_document ? script->m_document->document() : nullptr));
            run->operation->gateEveryTurn();
        }
        if (script->m_stopped || (run->clock.elapsed() < s_timeLimitMs && !run->operation->isCancelled()))
            continue;
        script->m_stopped = true;
        script->m_engine->abortEvaluation();
    }
}

QScriptValue ZazodScript::runWork(QScriptContext *context, QScriptEngine *engine, void *script)
{
    Q_UNUSED(context);
    ZazodScript *self = static_cast<ZazodScript *>(script);
    // Taken once: a script that calls the runner itself finds no work.
    const std::function<void()> *work = self->m_work;
    self->m_work = nullptr;
    if (work)
        (*work)();
    return engine->undefinedValue();
}

void ZazodScript::reportStop()
{
    const QString text = i18n("The script %1 was stopped: it ran longer than %2 seconds or was interrupted. "
                              "The editor goes on without it.",
                              displayName(), QString::number(s_timeLimitMs / 1000.0, 'g', 3));
    writeRed(text);
    ZazodView *view = m_messageView.data();
    if (!view || !view->doc())
        return;
    auto *message = new Penna::Message(text.toHtmlEscaped(), Penna::Message::Warning);
    message->setWordWrap(true);
    message->setView(view);
    if (!view->doc()->postMessage(message))
        delete message;
}

QString ZazodScript::displayName() const
{
    return m_url.isEmpty() ? i18n("a template script") : m_url;
}

void ZazodScript::setTimeLimit(int ms)
{
    s_timeLimitMs = ms < 0 ? DefaultTimeLimitMs : ms;
}

int ZazodScript::timeLimit()
{
    return s_timeLimitMs;
}

QScriptValue ZazodScript::global(const QString &name)
{
    if (!load())
        return QScriptValue();
    return m_engine->globalObject().property(name, QScriptValue::ResolvePrototype);
}

QScriptValue ZazodScript::function(const QString &name)
{
    const QScriptValue value = global(name);
    if (!value.isFunction())
        return QScriptValue();
    return value;
}

bool ZazodScript::setView(ZazodView *view)
{
    m_messageView = view;
    if (!load())
        return false;
    m_document->setDocument(view ? view->doc() : nullptr);
    m_view->setView(view);
    return true;
}

void ZazodScript::clearExceptions()
{
    if (!load())
        return;
    m_engine->clearExceptions();
}

void ZazodScript::setGeneralHeader(const ZazodScriptHeader &generalHeader)
{
    m_generalHeader = generalHeader;
}

QString ZazodScript::backtrace(const QScriptValue &error, const QString &header)
{
    QString bt;
    if (!header.isNull())
        bt += header + QStringLiteral(":\n");
    if (error.isError())
        bt += error.toString() + QLatin1Char('\n');
    if (m_engine)
        bt += m_engine->uncaughtExceptionBacktrace().join(QLatin1Char('\n')) + QLatin1Char('\n');
    return bt;
}

void ZazodScript::displayBacktrace(const QScriptValue &error, const QString &header)
{
    if (!m_engine) {
        std::fprintf(stderr, "ZazodScript::displayBacktrace: no engine, cannot display error\n");
        std::fflush(stderr);
        return;
    }
    writeRed(backtrace(error, header));
}
