/*
 * Draws from Qt's global generator; a test source, once set, replaces it for random() only, not
 * for randomString().
 */
#include "vrandom.h"

#include <QRandomGenerator>

#include <cstdlib>

namespace VRandom
{
namespace
{
Source testSource = nullptr;
}

void setTestSource(Source source)
{
    testSource = source;
}

int random()
{
    if (testSource)
        return testSource();
    return int(QRandomGenerator::global()->bounded(quint32(RAND_MAX) + 1));
}

QString randomString(int length)
{
    static const char s_chars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString result;
    if (length <= 0)
        return result;
    result.reserve(length);
    // sizeof counts the closing NUL: 63 - 1 leaves indexes 0 to 61.
    for (int i = 0; i < length; ++i)
        result += QLatin1Char(s_chars[QRandomGenerator::global()->bounded(int(sizeof s_chars - 1))]);
    return result;
}
}
