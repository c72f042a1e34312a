#ifndef VDEBUG_H
#define VDEBUG_H

// Debug streams by numeric area. Each area is a logging category named
// "vexa.area.<N>"; debug output is off by default, warnings are on.
// Turn an area on with QT_LOGGING_RULES="vexa.area.13000.debug=true".

#include <QDebug>
#include <QLoggingCategory>

const QLoggingCategory &vDebugArea(int area);
// The number of an area known by name, registered the first time the name is
// asked for; its category is "vexa.area." and the name in lower case with
// every run of other characters than letters and digits as one '-'.
int vDebugAreaNumber(const QString &name);

QDebug vDebugStream(int area, const char *file, int line, const char *function);
QDebug vWarningStream(int area, const char *file, int line, const char *function);
// A stream at the given level (QtDebugMsg, QtWarningMsg, QtCriticalMsg for
// errors, QtInfoMsg) in an area, 0 being the default one; file and function
// may be left out. Output goes through Qt's message handler, so a test can
// catch it with qInstallMessageHandler or QTest::ignoreMessage.
QDebug vDebugStream(QtMsgType level, int area, const char *file = nullptr, const char *function = nullptr);

// Like qCDebug: while the area's debug output is off, nothing is built or
// streamed (the streamed expressions are not evaluated either).
#define vDebug(...)                                                                                                    \
    for (int vexaDebugArea = VEXA_AREA_ARG(__VA_ARGS__), vexaDebugOn = vDebugArea(vexaDebugArea).isDebugEnabled();     \
         vexaDebugOn; vexaDebugOn = 0)                                                                                 \
    vDebugStream(vexaDebugArea, __FILE__, __LINE__, Q_FUNC_INFO)
#define vWarning(...) vWarningStream(VEXA_AREA_ARG(__VA_ARGS__), __FILE__, __LINE__, Q_FUNC_INFO)
#define VEXA_AREA_ARG(...) vAreaOrDefault(__VA_ARGS__ + 0)

inline int vAreaOrDefault(int area)
{
    return area;
}

#endif
