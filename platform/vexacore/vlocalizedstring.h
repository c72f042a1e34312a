#ifndef VLOCALIZEDSTRING_H
#define VLOCALIZEDSTRING_H

// A user-visible text waiting for its arguments: the translation functions
// build one, arguments fill "%1".."%99", and toString() gives the final text.
// No translation catalogue is shipped, so texts come out as written; plural
// texts pick their form by the first number substituted (1 → singular).

#include <QChar>
#include <QSharedDataPointer>
#include <QString>

#include <type_traits>

class VLocalizedStringPrivate;

class VLocalizedString
{
public:
    VLocalizedString();
    VLocalizedString(const VLocalizedString &other);
    VLocalizedString &operator=(const VLocalizedString &other);
    ~VLocalizedString();

    bool isEmpty() const;
    QString toString() const;

    VLocalizedString subs(int a, int fieldWidth = 0, int base = 10, QChar fillChar = QLatin1Char(' ')) const;
    VLocalizedString subs(uint a, int fieldWidth = 0, int base = 10, QChar fillChar = QLatin1Char(' ')) const;
    VLocalizedString subs(long a, int fieldWidth = 0, int base = 10, QChar fillChar = QLatin1Char(' ')) const;
    VLocalizedString subs(ulong a, int fieldWidth = 0, int base = 10, QChar fillChar = QLatin1Char(' ')) const;
    VLocalizedString subs(qlonglong a, int fieldWidth = 0, int base = 10, QChar fillChar = QLatin1Char(' ')) const;
    VLocalizedString subs(qulonglong a, int fieldWidth = 0, int base = 10, QChar fillChar = QLatin1Char(' ')) const;
    VLocalizedString subs(double a, int fieldWidth = 0, char format = 'g', int precision = -1,
                          QChar fillChar = QLatin1Char(' ')) const;
    VLocalizedString subs(QChar a, int fieldWidth = 0, QChar fillChar = QLatin1Char(' ')) const;
    VLocalizedString subs(const QString &a, int fieldWidth = 0, QChar fillChar = QLatin1Char(' ')) const;
    VLocalizedString subs(const char *a, int fieldWidth = 0, QChar fillChar = QLatin1Char(' ')) const;
    VLocalizedString subs(const VLocalizedString &a, int fieldWidth = 0, QChar fillChar = QLatin1Char(' ')) const;
    // A count in the locale's number format, with its digit groups ("240,959"),
    // as the status bars show figures; like any number it picks the plural form.
    VLocalizedString subsCount(qlonglong count) const;

    const char *context() const;
    const char *text() const;
    const char *plural() const;

private:
    VLocalizedString(const char *context, const char *text, const char *plural);
    VLocalizedString withArgument(const QString &argument, qlonglong number, bool isNumber) const;

    QSharedDataPointer<VLocalizedStringPrivate> d;

    friend VLocalizedString ki18n(const char *text);
    friend VLocalizedString ki18nc(const char *context, const char *text);
    friend VLocalizedString ki18np(const char *singular, const char *plural);
    friend VLocalizedString ki18ncp(const char *context, const char *singular, const char *plural);
};

VLocalizedString ki18n(const char *text);
VLocalizedString ki18nc(const char *context, const char *text);
VLocalizedString ki18np(const char *singular, const char *plural);
VLocalizedString ki18ncp(const char *context, const char *singular, const char *plural);

// Texts to be turned into strings later with toString() (the older
// spellings of the ki18n builders).
inline VLocalizedString vi18n(const char *text)
{
    return ki18n(text);
}

inline VLocalizedString vi18nc(const char *context, const char *text)
{
    return ki18nc(context, text);
}

inline VLocalizedString vi18np(const char *singular, const char *plural)
{
    return ki18np(singular, plural);
}

inline VLocalizedString vi18ncp(const char *context, const char *singular, const char *plural)
{
    return ki18ncp(context, singular, plural);
}

namespace VexaI18n
{
// A text given no arguments as it comes out: its translation, else itself,
// placeholders left as written.
QString translate(const char *context, const char *text);
// A plural text whose only argument is its number.
QString translate(const char *context, const char *singular, const char *plural, int n);

// Whether the arguments of a plural text are its number alone.
template <typename... Args> struct IsNumberOnly : std::false_type {
};
template <> struct IsNumberOnly<int> : std::true_type {
};

inline VLocalizedString apply(const VLocalizedString &s)
{
    return s;
}
template <typename A, typename... Rest>
VLocalizedString apply(const VLocalizedString &s, const A &a, const Rest &...rest)
{
    return apply(s.subs(a), rest...);
}
}

// The texts asked for most, with no arguments or a plural's number alone,
// go straight to their translation, without a VLocalizedString.
template <typename... Args> inline QString i18n(const char *text, const Args &...args)
{
    if constexpr (sizeof...(Args) == 0)
        return VexaI18n::translate(nullptr, text);
    else
        return VexaI18n::apply(ki18n(text), args...).toString();
}

template <typename... Args> inline QString i18nc(const char *context, const char *text, const Args &...args)
{
    if constexpr (sizeof...(Args) == 0)
        return VexaI18n::translate(context, text);
    else
        return VexaI18n::apply(ki18nc(context, text), args...).toString();
}

template <typename... Args> inline QString i18np(const char *singular, const char *plural, const Args &...args)
{
    if constexpr (sizeof...(Args) == 0)
        return VexaI18n::translate(nullptr, singular);
    else if constexpr (VexaI18n::IsNumberOnly<Args...>::value)
        return VexaI18n::translate(nullptr, singular, plural, args...);
    else
        return VexaI18n::apply(ki18np(singular, plural), args...).toString();
}

template <typename... Args>
inline QString i18ncp(const char *context, const char *singular, const char *plural, const Args &...args)
{
    if constexpr (sizeof...(Args) == 0)
        return VexaI18n::translate(context, singular);
    else if constexpr (VexaI18n::IsNumberOnly<Args...>::value)
        return VexaI18n::translate(context, singular, plural, args...);
    else
        return VexaI18n::apply(ki18ncp(context, singular, plural), args...).toString();
}

#endif
