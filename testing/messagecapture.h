#ifndef MESSAGECAPTURE_H
#define MESSAGECAPTURE_H

// Catches what goes through Qt's message handler (the platform's debug
// streams included) while it exists, for tests to look at.

#include <QList>
#include <QString>
#include <QtGlobal>

namespace VexaTest
{
class MessageCapture
{
public:
    struct Message {
        QtMsgType type;
        QString category;
        QString text;
    };

    MessageCapture();
    ~MessageCapture();
    MessageCapture(const MessageCapture &) = delete;
    MessageCapture &operator=(const MessageCapture &) = delete;

    QList<Message> messages() const;
    // The texts of the messages of one type (and category, when given).
    QStringList texts(QtMsgType type, const QString &category = QString()) const;
    void clear();
};
}

#endif
