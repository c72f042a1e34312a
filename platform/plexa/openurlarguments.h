#ifndef PLEXA_OPENURLARGUMENTS_H
#define PLEXA_OPENURLARGUMENTS_H

// How a part should open a URL: the MIME type the host already knows (with an
// optional ";encoding" suffix), reload, scroll offsets, free metadata.
// An implicitly shared value.

#include <QMap>
#include <QSharedDataPointer>
#include <QString>

namespace Plexa
{
class OpenUrlArgumentsPrivate;

class OpenUrlArguments
{
public:
    OpenUrlArguments();
    OpenUrlArguments(const OpenUrlArguments &other);
    OpenUrlArguments &operator=(const OpenUrlArguments &other);
    ~OpenUrlArguments();

    QString mimeType() const;
    void setMimeType(const QString &mimeType);
    bool reload() const;
    void setReload(bool reload);
    int xOffset() const;
    void setXOffset(int x);
    int yOffset() const;
    void setYOffset(int y);
    QMap<QString, QString> &metaData();
    QMap<QString, QString> metaData() const;

private:
    QSharedDataPointer<OpenUrlArgumentsPrivate> d;
};
}

#endif
