#ifndef ORVIK_COMMANDLINESCRIPTHEADER_H
#define ORVIK_COMMANDLINESCRIPTHEADER_H

// The command-line part of a script file's header: the names of the
// commands the script provides, in header order.

#include <QStringList>

class ZazodCommandLineScriptHeader
{
public:
    const QStringList &functions() const { return m_functions; }
    void setFunctions(const QStringList &functions) { m_functions = functions; }

private:
    QStringList m_functions;
};

#endif
