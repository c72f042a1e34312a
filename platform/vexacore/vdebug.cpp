/*
 * Maps area numbers and names to logging categories kept in one process-wide registry, created on
 * first use and guarded by its mutex. The stream functions fetch the category for their area and
 * let QMessageLogger decide from it whether the message is output. Categories are never removed,
 * so the references handed out stay valid after the lock is released.
 */
#include "vdebug.h"

#include <QHash>
#include <QMutex>

namespace
{
struct AreaRegistry {
    QMutex mutex;
    QHash<int, QLoggingCategory *> categories;
    QHash<int, QByteArray> names; // the category keeps a pointer to its name
    QHash<QString, int> named;
    int nextNamed = 1 << 20; // above every numbered area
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
        // QtWarningMsg as the threshold leaves debug and info off until logging rules enable them.
        cat = new QLoggingCategory(name.constData(), QtWarningMsg);
        r.categories.insert(area, cat);
    }
    return *cat;
}

int vDebugAreaNumber(const QString &name)
{
    AreaRegistry &r = registry();
    QMutexLocker lock(&r.mutex);
    const auto known = r.named.constFind(name);
    if (known != r.named.constEnd())
        return known.value();
    const int area = r.nextNamed++;
    QByteArray suffix;
    bool separator = false;
    for (const QChar c : name) {
        if (c.isLetterOrNumber()) {
            // The dash is held back until the next letter or digit, so runs at either end leave
            // none: "(My App) Core!" gives "my-app-core".
            if (separator && !suffix.isEmpty())
                suffix += '-';
            separator = false;
            suffix += QString(c.toLower()).toUtf8();
        } else {
            separator = true;
        }
    }
    QByteArray &categoryName = r.names[area];
    categoryName = "vexa.area." + suffix;
    // Stored under the number as well, so a later vDebugArea(area) finds this category instead of
    // making one named by the number.
    r.categories.insert(area, new QLoggingCategory(categoryName.constData(), QtWarningMsg));
    r.named.insert(name, area);
    return area;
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
    // Callers of this overload give no line, so 0 stands for unknown.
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
