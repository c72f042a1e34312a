#include "perusaliveconnectextension.h"

#include "part.h"

#include <QStringList>

namespace
{

// The text as a single-quoted script string literal that reads back as
// exactly the text.
QString scriptStringLiteral(const QString &text)
{
    QString literal;
    literal.reserve(text.size() + 2);
    literal.append(QLatin1Char('\''));
    for (const QChar c : text) {
        const ushort u = c.unicode();
        switch (u) {
        case '\'':
            literal.append(QLatin1String("\\'"));
            break;
        case '"':
            literal.append(QLatin1String("\\\""));
            break;
        case '\\':
            literal.append(QLatin1String("\\\\"));
            break;
        case '\n':
            literal.append(QLatin1String("\\n"));
            break;
        case '\r':
            literal.append(QLatin1String("\\r"));
            break;
        case '\t':
            literal.append(QLatin1String("\\t"));
            break;
        default:
            // Every other control character and the two line breaks a
            // script literal may not hold go as escapes; NUL must not be
            // written as \0, which a following digit would change.
            if (u < 0x20 || u == 0x7f || u == 0x2028 || u == 0x2029)
                literal.append(QStringLiteral("\\u%1").arg(u, 4, 16, QLatin1Char('0')));
            else
                literal.append(c);
        }
    }
    literal.append(QLatin1Char('\''));
    return literal;
}

// The script postMessage has the browser run.
QString postMessageScript(const QStringList &args)
{
    QStringList literals;
    literals.reserve(args.size());
    for (const QString &arg : args)
        literals.append(scriptStringLiteral(arg));
    const QString array = QLatin1Char('[') + literals.join(QStringLiteral(", ")) + QLatin1Char(']');
    return QStringLiteral("if (this.messageHandler && typeof this.messageHandler.onMessage === 'function') "
                          "{ this.messageHandler.onMessage(%1) }")
        .arg(array);
}

}

namespace Perusa
{

PerusaLiveConnectExtension::PerusaLiveConnectExtension(Part *part)
    : Plexa::LiveConnectExtension(part)
{
}

PerusaLiveConnectExtension::~PerusaLiveConnectExtension() = default;

bool PerusaLiveConnectExtension::get(const unsigned long objid, const QString &field, Type &type,
                                     unsigned long &retobjid, QString &value)
{
    Q_UNUSED(value);
    retobjid = objid;
    if (field == QLatin1String("postMessage")) {
        type = TypeFunction;
        return true;
    }
    return false;
}

bool PerusaLiveConnectExtension::put(const unsigned long objid, const QString &field, const QString &value)
{
    Q_UNUSED(objid);
    // Only the browser answering our own evaluation may set anything.
    if (!m_inEval)
        return false;
    if (field == QLatin1String("__perusa_object"))
        m_evalRes = value;
    return true;
}

bool PerusaLiveConnectExtension::call(const unsigned long objid, const QString &func, const QStringList &args,
                                      Type &type, unsigned long &retobjid, QString &value)
{
    retobjid = objid;
    if (func == QLatin1String("postMessage")) {
        type = TypeVoid;
        postMessage(args);
        value = QString();
        return true;
    }
    return false;
}

QString PerusaLiveConnectExtension::eval(const QString &script)
{
    if (!m_evalRes.isEmpty())
        m_evalRes.clear();
    ArgList args;
    args.append(qMakePair(TypeString, script));
    // The browser runs the script during the emission and reports its
    // value through put(), which accepts it only meanwhile.
    m_inEval = true;
    emit partEvent(0, QStringLiteral("eval"), args);
    m_inEval = false;
    return m_evalRes;
}

void PerusaLiveConnectExtension::postMessage(const QStringList &args)
{
    eval(postMessageScript(args));
}

}
