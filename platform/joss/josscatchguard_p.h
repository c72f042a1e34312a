#ifndef JOSS_JOSSCATCHGUARD_P_H
#define JOSS_JOSSCATCHGUARD_P_H

#include <QString>

// The engine stops a script at its loops and its branches, but code that
// catches the stack overflow of its own recursion and recurses again from
// the catch block passes neither. So the start of every catch and finally
// block calls the named guard, a member of every number, which throws once
// the script is stopped. All code passes through here, the script's own
// text as well as what it builds at run time. The code keeps its lines;
// only columns after an insertion move.
namespace JossCatchGuard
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
