/*
 * Sets up a script interpreter for one document and runs scripts in it. The constructor wraps the
 * document as the global object, registers the script types and hangs the app, console, spell and
 * util objects on it. Each execute() call then evaluates in that same interpreter, so it must stay
 * alive as long as the executor does.
 */
#include "executor_joss.h"

#include "debugarea_p.h"
#include "joss_app.h"
#include "joss_console.h"
#include "joss_data.h"
#include "joss_document.h"
#include "joss_field.h"
#include "joss_fullscreen.h"
#include "joss_spell.h"
#include "joss_util.h"

#include "jossinterpreter.h"
#include "vdebug.h"

namespace Perusa
{

namespace
{
}

class ExecutorJossPrivate
{
public:
    explicit ExecutorJossPrivate(DocumentPrivate *document)
        : m_doc(document)
        , m_interpreter(nullptr)
    {
    }

    ~ExecutorJossPrivate()
    {
        // The cached fields are cleared while the interpreter still exists, and the handle to the
        // global object is replaced only after the interpreter is gone.
        JSField::clearCachedFields();
        delete m_interpreter;
        m_docObject = JossGlobalObject();
    }

    void initTypes();

    DocumentPrivate *m_doc;
    JossInterpreter *m_interpreter;
    JossGlobalObject m_docObject;
};

// The order matters: the wrapped document is needed to create the interpreter, whose context the
// types need. The types come before the objects because, as in JSApp, object() builds on the
// prototype that initType() creates.
void ExecutorJossPrivate::initTypes()
{
    m_docObject = JSDocument::wrapDocument(m_doc);
    m_interpreter = new JossInterpreter(m_docObject);
    JossContext *ctx = m_interpreter->globalContext();

    JSApp::initType(ctx);
    JSFullscreen::initType(ctx);
    JSConsole::initType(ctx);
    JSData::initType(ctx);
    JSDocument::initType(ctx);
    JSField::initType(ctx);
    JSSpell::initType(ctx);
    JSUtil::initType(ctx);

    m_docObject.setProperty(ctx, QStringLiteral("app"), JSApp::object(ctx, m_doc));
    m_docObject.setProperty(ctx, QStringLiteral("console"), JSConsole::object(ctx));
    // The global object is also its own property, so a script reaches the same document through
    // Doc as through its global names.
    m_docObject.setProperty(ctx, QStringLiteral("Doc"), m_docObject);
    m_docObject.setProperty(ctx, QStringLiteral("spell"), JSSpell::object(ctx));
    m_docObject.setProperty(ctx, QStringLiteral("util"), JSUtil::object(ctx));
}

ExecutorJoss::ExecutorJoss(DocumentPrivate *document)
    : d(new ExecutorJossPrivate(document))
{
    d->initTypes();
}

ExecutorJoss::~ExecutorJoss()
{
    delete d;
}

void ExecutorJoss::execute(const QString &script)
{
    JossContext *ctx = d->m_interpreter->globalContext();
    const JossResult result = d->m_interpreter->evaluate(QStringLiteral("perusa.js"), 1, script, d->m_docObject);
    // An error can show up in the result or be left pending in the context, so both are checked
    // before the value is used.
    if (result.isException() || ctx->hasException()) {
        vDebug(Perusa::DebugArea) << "JS exception" << result.errorMessage();
    } else {
        vDebug(Perusa::DebugArea) << "result:" << result.value().toString(ctx);
    }
}

}
