#include "orvikcommandlinescript.h"

#include "orvikcmd.h"
#include "orvikdebugareas.h"
#include "orvikdocument.h"
#include "orvikglobal.h"
#include "orvikview.h"

#include <vdebug.h>
#include <vlocalizedstring.h>
#include <vshell.h>

#include <QFile>
#include <QHash>
#include <QScriptEngine>
#include <QScriptValue>

namespace
{
ZazodCmd *registry()
{
    return ZazodGlobal::exists() ? ZazodGlobal::self()->cmdManager() : nullptr;
}

// What the scripts' action() gave, kept for the process by file: asking a
// script means loading it into an engine of its own, which every view's
// Scripts menu, and the first view of each editor object, would otherwise
// pay for again. An entry holds for the source it was asked with; a script
// whose file changed is asked again.
struct KnownActionInfos {
    QString source;
    QHash<QString, ScriptActionInfo> infos;
};

QHash<QString, KnownActionInfos> &knownActionInfos()
{
    static QHash<QString, KnownActionInfos> known;
    return known;
}
}

ZazodCommandLineScript::ZazodCommandLineScript(const QString &url, const ZazodCommandLineScriptHeader &header)
    : ZazodScript(url, InputFile)
    , m_commandHeader(header)
{
    // A name another command holds stays with it.
    if (ZazodCmd *cmd = registry())
        cmd->registerCommand(this);
}

ZazodCommandLineScript::~ZazodCommandLineScript()
{
    if (ZazodCmd *cmd = registry())
        cmd->unregisterCommand(this);
}

const QStringList &ZazodCommandLineScript::cmds()
{
    return m_commandHeader.functions();
}

bool ZazodCommandLineScript::callFunction(const QString &cmd, const QStringList &args, QString &errorMessage)
{
    bool found = false;
    bool succeeded = false;
    const bool ran = runLimited([&] {
        clearExceptions();
        QScriptValue func = function(cmd);
        if (!func.isValid())
            return;
        found = true;
        QScriptValueList arguments;
        for (const QString &arg : args)
            arguments << QScriptValue(engine(), arg);
        const QScriptValue result = func.call(QScriptValue(), arguments);
        if (engine()->hasUncaughtException()) {
            errorMessage = backtrace(result, i18n("Error calling %1", cmd));
            return;
        }
        succeeded = true;
    });
    if (stopped()) {
        errorMessage = stoppedMessage();
        return false;
    }
    if (!found)
        errorMessage = i18n("Function '%1' not found in script: %2", cmd, url());
    return ran && succeeded;
}

ScriptActionInfo ZazodCommandLineScript::actionInfo(const QString &cmd)
{
    if (!m_actionSourceRead) {
        m_actionSourceRead = true;
        // Read quietly: loading the script reports a file it cannot read.
        QFile file(url());
        if (file.open(QIODevice::ReadOnly)) {
            m_actionSource = QString::fromUtf8(file.readAll());
            if (knownActionInfos().value(url()).source != m_actionSource)
                knownActionInfos().insert(url(), KnownActionInfos{m_actionSource, {}});
        }
    }
    KnownActionInfos *known = nullptr;
    if (!m_actionSource.isNull()) {
        auto it = knownActionInfos().find(url());
        if (it != knownActionInfos().end() && it->source == m_actionSource)
            known = &it.value();
    }
    if (known) {
        auto info = known->infos.constFind(cmd);
        if (info != known->infos.constEnd())
            return *info;
    }

    bool answered = false;
    const ScriptActionInfo info = askActionInfo(cmd, answered);
    // A missing function or an error is reported again by the next ask.
    if (known && answered)
        known->infos.insert(cmd, info);
    return info;
}

ScriptActionInfo ZazodCommandLineScript::askActionInfo(const QString &cmd, bool &answered)
{
    answered = false;
    ScriptActionInfo info;
    runLimited([&] {
        clearExceptions();
        QScriptValue actionFunction = function(QStringLiteral("action"));
        if (!actionFunction.isValid()) {
            vDebug(ZazodDebugArea::General) << i18n("Function 'action' not found in script: %1", url());
            return;
        }
        const QScriptValue result = actionFunction.call(QScriptValue(), QScriptValueList() << QScriptValue(cmd));
        if (engine()->hasUncaughtException()) {
            displayBacktrace(result, i18n("Error calling action(%1)", cmd));
            return;
        }
        // The properties may be getters of the script's, as long as any call.
        info.command = cmd;
        info.text = result.property(QStringLiteral("text")).toString();
        info.icon = result.property(QStringLiteral("icon")).toString();
        info.category = result.property(QStringLiteral("category")).toString();
        info.interactive = result.property(QStringLiteral("interactive")).toBool();
        info.shortcut = result.property(QStringLiteral("shortcut")).toString();
        answered = true;
    });
    if (!answered || stopped()) {
        answered = false;
        return ScriptActionInfo();
    }
    // A missing property reads as "undefined": it stands for nothing.
    for (QString *field : {&info.text, &info.icon, &info.category, &info.shortcut}) {
        if (*field == QLatin1String("undefined"))
            field->clear();
    }
    return info;
}

bool ZazodCommandLineScript::help(Penna::View *view, const QString &cmd, QString &msg)
{
    if (!setView(qobject_cast<ZazodView *>(view)))
        return false;
    bool answered = false;
    QString text;
    runLimited([&] {
        clearExceptions();
        QScriptValue helpFunction = function(QStringLiteral("help"));
        if (!helpFunction.isValid())
            return;
        const QScriptValue result = helpFunction.call(QScriptValue(), QScriptValueList()
                                                                          << QScriptValue(engine(), cmd));
        if (engine()->hasUncaughtException()) {
            msg = backtrace(result, i18n("Error calling 'help %1'", cmd));
            return;
        }
        if (result.isUndefined() || !result.isString()) {
            vDebug(ZazodDebugArea::Commands) << i18n("No help specified for command '%1' in script %2", cmd, url());
            return;
        }
        text = result.toString();
        answered = true;
    });
    if (stopped()) {
        msg = stoppedMessage();
        return false;
    }
    if (!answered)
        return false;
    msg = text;
    return !msg.isEmpty();
}

bool ZazodCommandLineScript::exec(Penna::View *view, const QString &cmd, QString &msg)
{
    VShell::Errors error = VShell::NoError;
    QStringList args = VShell::splitArgs(cmd, VShell::NoOptions, &error);
    if (error != VShell::NoError) {
        msg = i18n("Bad quoting in call: %1. Please escape single quotes with a backslash.", cmd);
        return false;
    }
    const QString function = args.isEmpty() ? QString() : args.takeFirst();

    ZazodView *zazodView = qobject_cast<ZazodView *>(view);
    if (!zazodView) {
        msg = i18n("Could not access view");
        return false;
    }
    if (!setView(zazodView)) {
        if (stopped())
            msg = stoppedMessage();
        return false;
    }

    // What the command changes is one undo step, also when it is stopped
    // half way.
    ZazodDocument *doc = zazodView->doc();
    doc->pushEditState();
    doc->editStart();
    const bool result = callFunction(function, args, msg);
    doc->popEditState();
    return result;
}

bool ZazodCommandLineScript::exec(Penna::View *view, const QString &cmd, QString &msg, const Penna::Range &range)
{
    // The command line hands over whole lines as (first, 0)-(last, 0):
    // the selection runs to the end of the last line.
    if (ZazodView *zazodView = qobject_cast<ZazodView *>(view)) {
        ZazodDocument *doc = zazodView->doc();
        const int first = qBound(0, range.start().line(), doc->lines() - 1);
        const int last = qBound(first, range.end().line(), doc->lines() - 1);
        zazodView->setSelection(Penna::Range(first, 0, last, doc->lineLength(last)));
    } else if (view) {
        view->setSelection(range);
    }
    return exec(view, cmd, msg);
}

QString ZazodCommandLineScript::stoppedMessage() const
{
    return i18n("The script %1 was stopped.", url());
}

bool ZazodCommandLineScript::supportsRange(const QString &cmd)
{
    Q_UNUSED(cmd);
    return true;
}
