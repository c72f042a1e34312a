#ifndef JOSS_JOSSLOOPGUARD_P_H
#define JOSS_JOSSLOOPGUARD_P_H

#include <QString>

// Loops are stopped by the engine itself (the interpreter's run watch), but
// recursion that runs no loop passes no point where the engine looks, and a
// request to stop is noticed only when control returns from a native call.
// So the start of every function body, accessor body, catch block and
// finally block calls the named guard, a member of every number. All code
// passes through here, the script's own text as well as what it builds at
// run time. The code keeps its lines; only columns after an insertion move.
namespace JossLoopGuard
{

// readable: false when the code could not be read (it is then returned as
// it is, and must not run).
QString instrument(const QString &code, const QString &guardName, bool *readable = nullptr);

// For code built from parts at run time (the Function constructor): a list
// of parameter names, and text that cannot close the block it is put in.
bool isParameterList(const QString &text);
bool isBlockContent(const QString &text);
}

#endif
