#ifndef PENNATEST_H
#define PENNATEST_H

// Readable QCOMPARE output for the editor's positions and ranges. Header only:
// include it in tests that link penna.

#include <penna/cursor.h>
#include <penna/range.h>

#include <QString>
#include <QtTest>

namespace QTest
{
template <> inline char *toString(const Penna::Cursor &c)
{
    return qstrdup(QStringLiteral("(%1, %2)").arg(c.line()).arg(c.column()).toLatin1().constData());
}

template <> inline char *toString(const Penna::Range &r)
{
    return qstrdup(QStringLiteral("[(%1, %2) -> (%3, %4)]")
                       .arg(r.start().line())
                       .arg(r.start().column())
                       .arg(r.end().line())
                       .arg(r.end().column())
                       .toLatin1()
                       .constData());
}
}

#endif
