#ifndef ORVIK_TEMPLATESCRIPT_H
#define ORVIK_TEMPLATESCRIPT_H

// The helper functions a template brings along: a script made from source
// text that runs one named function on a field's text when asked.

#include <penna/templatescript.h>

#include <QString>

#include <memory>

class QScriptEngine;
class ZazodView;

class ZazodTemplateScript : public Penna::TemplateScript
{
public:
    explicit ZazodTemplateScript(const QString &source);
    ~ZazodTemplateScript() override;

    // Calls the script's global function functionName with text; a null
    // text when the script does not load, has no such function, throws, or
    // gives null.
    QString invoke(ZazodView *view, const QString &functionName, const QString &text);

    const QString &source() const { return m_source; }

private:
    bool load();

    QString m_source;
    std::unique_ptr<QScriptEngine> m_engine;
    bool m_loadFailed = false;
};

#endif
