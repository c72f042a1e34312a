/*
 * Builds the file name template of a temporary file from a prefix and a suffix; constructors and
 * setters store their part and then rebuild the template, which keeps the two in step.
 */
#include "vtemporaryfile.h"

#include "vcomponentdata.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace
{
QString defaultPrefix(const QString &componentName = QString())
{
    QString name = componentName.isEmpty() ? QCoreApplication::applicationName() : componentName;
    if (name.isEmpty())
        name = QStringLiteral("vexa");
    // A slash would turn the name into a folder path: "a/b" gives the prefix "a_b-".
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return name + QLatin1Char('-');
}
}

VTemporaryFile::VTemporaryFile(QObject *parent)
    : QTemporaryFile(parent)
    , m_prefix(defaultPrefix())
{
    updateTemplate();
}

VTemporaryFile::VTemporaryFile(const VComponentData &componentData)
    : QTemporaryFile(static_cast<QObject *>(nullptr))
    , m_prefix(defaultPrefix(QString::fromUtf8(componentData.componentName())))
{
    updateTemplate();
}

VTemporaryFile::~VTemporaryFile() = default;

void VTemporaryFile::setPrefix(const QString &prefix)
{
    m_prefix = prefix;
    updateTemplate();
}

void VTemporaryFile::setSuffix(const QString &suffix)
{
    m_suffix = suffix;
    updateTemplate();
}

QString VTemporaryFile::prefix() const
{
    return m_prefix;
}

QString VTemporaryFile::suffix() const
{
    return m_suffix;
}

void VTemporaryFile::updateTemplate()
{
    QString start = m_prefix;
    // With "/tmp" as temporary folder, "vexa-" and ".txt" give "/tmp/vexa-XXXXXX.txt";
    // QTemporaryFile replaces the X run when it opens the file.
    if (QFileInfo(start).isRelative())
        start = QDir::tempPath() + QLatin1Char('/') + start;
    setFileTemplate(start + QLatin1String("XXXXXX") + m_suffix);
}
