#ifndef PENNA_TEMPLATESCRIPT_H
#define PENNA_TEMPLATESCRIPT_H

// The handle of a script registered for templates; the registrar's
// implementation derives from it.

namespace Penna
{
class TemplateScript
{
public:
    virtual ~TemplateScript();
};
}

#endif
