/*
 * Provides a macro that fails the running test, showing the expression and both values, when two
 * doubles differ.
 */
#ifndef EXACTDOUBLE_H
#define EXACTDOUBLE_H

// Compares doubles bit for bit where QCOMPARE would accept a near value:
// 999.9999999999999 is not 1000. NaN matches NaN, infinities match by sign.

#include <QString>
#include <QtTest>

#include <cmath>

// Each argument is evaluated once, into a local. QFAIL returns from the enclosing function, so the
// macro belongs in functions returning void. Seventeen significant digits are enough to print two
// different doubles differently, and the do-while makes the whole a single statement, usable after
// an if without braces.
#define VEXA_COMPARE_EXACT(actual, expected)                                                                           \
    do {                                                                                                               \
        const double vexaActual_ = (actual);                                                                           \
        const double vexaExpected_ = (expected);                                                                       \
        if (!(vexaActual_ == vexaExpected_ || (std::isnan(vexaActual_) && std::isnan(vexaExpected_))))                 \
            QFAIL(qPrintable(QStringLiteral("%1 is %2, expected %3")                                                   \
                                 .arg(QLatin1String(#actual))                                                          \
                                 .arg(vexaActual_, 0, 'g', 17)                                                         \
                                 .arg(vexaExpected_, 0, 'g', 17)));                                                    \
    } while (false)

#endif
