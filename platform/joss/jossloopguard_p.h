#ifndef JOSS_JOSSLOOPGUARD_P_H
#define JOSS_JOSSLOOPGUARD_P_H

#include <QString>

// Loops are stopped by the engine itself (the interpreter's run watch), but
// recursion that runs no loop passes no point where the engine looks, and a
// request to stop is noticed only when control returns from a native call.
// So the start of every function body, catch block and finally block of a
// script's own text calls the named guard. The code keeps its lines; only
// columns after an insertion move. Code that cannot be read this way is
// returned as it is.
namespace JossLoopGuard
{

QString instrument(const QString &code, const QString &guardName);

}

#endif
