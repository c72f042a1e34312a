#ifndef VRANDOM_H
#define VRANDOM_H

// Random values for identifiers and names, from the system's random source;
// not for cryptography.

#include <QString>

namespace VRandom
{
// A number from 0 to RAND_MAX.
int random();
// For tests: random() answers from the function instead (null gives the
// system's source back).
typedef int (*Source)();
void setTestSource(Source source);
// Letters and digits, `length` of them.
QString randomString(int length);
}

#endif
