/*
 * Stores the open arguments in one reference-counted block. Copies share it until a non-const
 * member is called on one of them; QSharedDataPointer then detaches, so a setter changes its own
 * object alone.
 */
#include "openurlarguments.h"

#include <QSharedData>

namespace Plexa
{
class OpenUrlArgumentsPrivate : public QSharedData
{
public:
    QString mimeType;
    bool reload = false;
    int xOffset = 0;
    int yOffset = 0;
    QMap<QString, QString> metaData;
};

OpenUrlArguments::OpenUrlArguments()
    : d(new OpenUrlArgumentsPrivate)
{
}

OpenUrlArguments::OpenUrlArguments(const OpenUrlArguments &other) = default;
OpenUrlArguments &OpenUrlArguments::operator=(const OpenUrlArguments &other) = default;
OpenUrlArguments::~OpenUrlArguments() = default;

QString OpenUrlArguments::mimeType() const
{
    return d->mimeType;
}
void OpenUrlArguments::setMimeType(const QString &mimeType)
{
    d->mimeType = mimeType;
}
bool OpenUrlArguments::reload() const
{
    return d->reload;
}
void OpenUrlArguments::setReload(bool reload)
{
    d->reload = reload;
}
int OpenUrlArguments::xOffset() const
{
    return d->xOffset;
}
void OpenUrlArguments::setXOffset(int x)
{
    d->xOffset = x;
}
int OpenUrlArguments::yOffset() const
{
    return d->yOffset;
}
void OpenUrlArguments::setYOffset(int y)
{
    d->yOffset = y;
}
// Detaches first, even if the caller just reads. Do not keep the reference across a copy of the
// object: the two then share the block, and a write through the reference would show in both.
QMap<QString, QString> &OpenUrlArguments::metaData()
{
    return d->metaData;
}
QMap<QString, QString> OpenUrlArguments::metaData() const
{
    return d->metaData;
}
}
