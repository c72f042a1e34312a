#include "vdebug.h"

#include <QHash>
#include <QMutex>

namespace
{
struct AreaRegistry {
    QMutex mutex;
    QHash<int, QLoggingCategory *> categories;
    QHash<int, QByteArray> names; // the category keeps a pointer to its name
    ~AreaRegistry() { qDeleteAll(categories); }
};

// Never destroyed: configurations flushed while the process ends may still
// write to the debug streams.
AreaRegistry &registry()
{
    static AreaRegistry *r = new AreaRegistry;
    return *r;
}
}

const QLoggingCategory &vDebugArea(int area)
{
    AreaRegistry &r = registry();
    QMutexLocker lock(&r.mutex);
    QLoggingCategory *cat = r.categories.value(area);
    if (!cat) {
        QByteArray &name = r.names[area];
        name = "vexa.area." + QByteArray::number(area);
        cat = new QLoggingCategory(name.constData(), QtWarningMsg);
        r.categories.insert(area, cat);
    }
    return *cat;
}

QDebug vDebugStream(int area, const char *file, int line, const char *function)
{
    const QLoggingCategory &cat = vDebugArea(area);
    return QMessageLogger(file, line, function, cat.categoryName()).debug(cat);
}

QDebug vWarningStream(int area, const char *file, int line, const char *function)
{
    const QLoggingCategory &cat = vDebugArea(area);
    return QMessageLogger(file, line, function, cat.categoryName()).warning(cat);
}

QDebug vDebugStream(QtMsgType level, int area, const char *file, const char *function)
{
    const QLoggingCategory &cat = vDebugArea(area);
    QMessageLogger logger(file, 0, function, cat.categoryName());
    switch (level) {
    case QtWarningMsg:
        return logger.warning(cat);
    case QtCriticalMsg:
    case QtFatalMsg: // never abort from a diagnostic
        return logger.critical(cat);
    case QtInfoMsg:
        return logger.info(cat);
    case QtDebugMsg:
    default:
        return logger.debug(cat);
    }
}
