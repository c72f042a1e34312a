#include "vtemporaryfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace
{
QString defaultPrefix()
{
    QString name = QCoreApplication::applicationName();
    if (name.isEmpty())
        name = QStringLiteral("vexa");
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

VTemporaryFile::VTemporaryFile(const VComponentData &)
    : VTemporaryFile(static_cast<QObject *>(nullptr))
{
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
    if (QFileInfo(start).isRelative())
        start = QDir::tempPath() + QLatin1Char('/') + start;
    setFileTemplate(start + QLatin1String("XXXXXX") + m_suffix);
}
