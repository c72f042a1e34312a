#ifndef VLOCALIZEDSTRING_H
#define VLOCALIZEDSTRING_H

// The fuzz build's stand-in for the translation layer: the text as written,
// its "%1".."%n" filled in order.

#include <QString>

inline QString i18n(const char *text)
{
    return QString::fromUtf8(text);
}

template<typename A, typename... Rest>
QString i18n(const char *text, const A &a, const Rest &...rest)
{
    QString filled = i18n(text).arg(a);
    ((filled = filled.arg(rest)), ...);
    return filled;
}

#endif
