#ifndef ORVIK_TEMPLATESCRIPT_H
#define ORVIK_TEMPLATESCRIPT_H

// The helper functions a template brings along: a script made from source
// text that runs one named function on a field's text when asked. The
// script manager owns it; hosts hold it as a template-script handle.

#include "orvikscript.h"

#include <penna/templatescript.h>

#include <QString>

class ZazodView;

class ZazodTemplateScript : public ZazodScript, public Penna::TemplateScript
{
public:
    explicit ZazodTemplateScript(const QString &source);
    ~ZazodTemplateScript() override;

    // Calls the script's global function functionName with text in the
    // view; a null text when the script does not load, has no such
    // function, throws, or gives null.
    QString invoke(ZazodView *view, const QString &functionName, const QString &text);
};

#endif
