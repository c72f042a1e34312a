#ifndef ORVIK_SCRIPT_H
#define ORVIK_SCRIPT_H

// One JavaScript script of the editor (an indentation rule, a command-line
// script, a template's helpers): its source, its header, and once loaded a
// private engine in which its top-level code has run, with the global
// functions and the "document" and "view" objects. The script owns its
// engine and both objects.

#include "orvikscriptheader.h"

#include <penna/cursor.h>
#include <penna/range.h>

#include <QPointer>
#include <QScriptValue>
#include <QString>
#include <QVariantList>
#include <QVector>

#include <functional>
#include <memory>

class QScriptContext;
class QScriptEngine;
class QScriptProgram;
class VLocalizedString;
class ZazodScriptDocument;
class ZazodScriptView;
class ZazodView;

namespace Zazod
{
namespace Script
{
// Reads a whole file as UTF-8 into sourceCode; false (with a debug line)
// when it cannot be opened.
bool readFile(const QString &sourceUrl, QString &sourceCode);

// The functions every script sees.
QScriptValue read(QScriptContext *context, QScriptEngine *engine);
QScriptValue require(QScriptContext *context, QScriptEngine *engine);
QScriptValue debug(QScriptContext *context, QScriptEngine *engine);
QScriptValue i18n(QScriptContext *context, QScriptEngine *engine);
QScriptValue i18nc(QScriptContext *context, QScriptEngine *engine);
QScriptValue i18np(QScriptContext *context, QScriptEngine *engine);
QScriptValue i18ncp(QScriptContext *context, QScriptEngine *engine);

// Fills the next placeholders of text with the first max arguments, each
// by its type: integers as integers, doubles in the 'g' format, anything
// else as its string form.
QString substituteArguments(const VLocalizedString &text, const QVariantList &arguments, int max = 99);

// The path of a data file of a script folder ("revuvidur/script/files/",
// ".../libraries/"); empty when the name is absolute, has a ".." part, is
// not found, or leads out of the folders of that name.
QString findDataFile(const QString &folder, const QString &name);
}
}

// Cursors and ranges as scripts see them: objects made by the script's own
// Cursor and Range constructors, read back through their properties.
QScriptValue cursorToScriptValue(QScriptEngine *engine, const Penna::Cursor &cursor);
void cursorFromScriptValue(const QScriptValue &obj, Penna::Cursor &cursor);
QScriptValue rangeToScriptValue(QScriptEngine *engine, const Penna::Range &range);
void rangeFromScriptValue(const QScriptValue &obj, Penna::Range &range);

class ZazodScript
{
public:
    enum InputType { InputFile = 0, InputText = 1 };

    // urlOrScript is the file path (InputFile) or the source (InputText).
    explicit ZazodScript(const QString &urlOrScript, InputType inputType = InputFile);
    virtual ~ZazodScript();

    // Loads on the first call; later calls give the first call's result.
    bool load();

    // A global of the loaded script (along the prototype chain); invalid
    // when the script is not usable.
    QScriptValue global(const QString &name);
    // The global when it is a function, else an invalid value.
    QScriptValue function(const QString &name);

    // Points "document" and "view" at the view; false when not usable.
    bool setView(ZazodView *view);
    void clearExceptions();

    ZazodScriptHeader *generalHeader() { return &m_generalHeader; }
    void setGeneralHeader(const ZazodScriptHeader &generalHeader);

    // Runs work, which calls into the loaded script (a function, a getter,
    // a conversion of a value the script gave), under the time limit: past
    // it, or when the user presses Escape, the script is stopped, the user is
    // told, and the script is unusable from then on. While the script runs
    // the event loop turns now and then behind the long operations' input
    // gate. False when the script is not usable or was stopped; work does
    // not run then, or ran only in part.
    bool runLimited(const std::function<void()> &work);
    // The same for work that calls into the script once for each of many
    // items (the lines of a range), in one entry into the engine: each of
    // those calls has the time limit.
    bool runEachLimited(const std::function<void()> &work);
    // Whether a run of the script went past the limit, or the script found
    // no memory to load in: the editor goes on without it.
    bool stopped() const { return m_stopped; }

    // How long one run of a script may take. Tests shorten it; a negative
    // value restores the default.
    static void setTimeLimit(int ms);
    static int timeLimit();
    static constexpr int DefaultTimeLimitMs = 5000;

    // The file path; null for a text script.
    const QString &url() const { return m_url; }
    // The engine of a usable script, else null.
    QScriptEngine *engine() const { return m_engine.get(); }

    // The report of an uncaught exception, headed by header unless null.
    QString backtrace(const QScriptValue &error, const QString &header = QString());
    // The report on standard error, in red.
    void displayBacktrace(const QScriptValue &error, const QString &header = QString());

private:
    bool run(const std::function<void()> &work, bool eachCall);
    // Runs enter, which starts an evaluation in the engine, under the limit.
    bool runInEngine(const std::function<void()> &enter, bool eachCall);
    struct Run;
    static void watchTurns();
    static void turned();
    static QScriptValue runWork(QScriptContext *context, QScriptEngine *engine, void *script);
    void reportStop();
    // The file path, or what stands for a text script in messages.
    QString displayName() const;

    // The runs under way, the outermost first.
    static QVector<Run *> s_runs;

    bool m_loaded = false;
    bool m_stopped = false;
    // The run of this script under way; null between runs.
    Run *m_run = nullptr;
    // The work of the run under way, for runWork; null between runs.
    const std::function<void()> *m_work = nullptr;
    std::unique_ptr<QScriptProgram> m_runProgram;
    // The view the script was last pointed at, where a stop is reported.
    QPointer<ZazodView> m_messageView;
    bool m_loadSuccessful = false;
    QString m_url;
    std::unique_ptr<QScriptEngine> m_engine;
    ZazodScriptHeader m_generalHeader;
    std::unique_ptr<ZazodScriptDocument> m_document;
    std::unique_ptr<ZazodScriptView> m_view;
    InputType m_inputType;
    QString m_script;
};

#endif
