#include "messagecapture.h"

#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

namespace
{
QMutex captureMutex;
QList<VexaTest::MessageCapture::Message> captured;
QtMessageHandler previousHandler = nullptr;
int captureDepth = 0;

void captureHandler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    QMutexLocker lock(&captureMutex);
    captured.append({type, QString::fromLatin1(context.category ? context.category : ""), text});
}
}

namespace VexaTest
{
MessageCapture::MessageCapture()
{
    QMutexLocker lock(&captureMutex);
    if (captureDepth++ == 0) {
        captured.clear();
        previousHandler = qInstallMessageHandler(captureHandler);
    }
}

MessageCapture::~MessageCapture()
{
    QMutexLocker lock(&captureMutex);
    if (--captureDepth == 0)
        qInstallMessageHandler(previousHandler);
}

QList<MessageCapture::Message> MessageCapture::messages() const
{
    QMutexLocker lock(&captureMutex);
    return captured;
}

QStringList MessageCapture::texts(QtMsgType type, const QString &category) const
{
    QStringList result;
    for (const Message &m : messages())
        if (m.type == type && (category.isEmpty() || m.category == category))
            result.append(m.text);
    return result;
}

void MessageCapture::clear()
{
    QMutexLocker lock(&captureMutex);
    captured.clear();
}
}
