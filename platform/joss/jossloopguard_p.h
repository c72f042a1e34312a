#ifndef JOSS_JOSSLOOPGUARD_P_H
#define JOSS_JOSSLOOPGUARD_P_H

#include <QString>

// The engine notices a request to stop only when control passes through a
// native call, so loops and function bodies are made to pass through one:
// every loop condition and the start of every function body, catch block
// and finally block calls the named guard, which returns true. The code
// keeps its lines; only columns after an insertion move. Code that cannot
// be read this way is returned as it is.
namespace JossLoopGuard {

QString instrument(const QString &code, const QString &guardName);

}

#endif
