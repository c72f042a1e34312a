#ifndef VORLAGE_DEEPLIST_H
#define VORLAGE_DEEPLIST_H

// A value of lists nested to a given depth around one string, for the tests
// of deep values. It is released from the outside in: the toolkit's own
// destruction of such a value recurses once per level.

#include <QString>
#include <QVariant>
#include <QVariantList>

class DeepList
{
public:
    explicit DeepList(int depth)
    {
        m_value = QStringLiteral("x");
        for (int i = 0; i < depth; ++i)
            m_value = QVariant(QVariantList{m_value});
    }
    ~DeepList()
    {
        QVariant level = m_value;
        m_value = QVariant();
        while (level.userType() == QMetaType::QVariantList) {
            // Held here, the inner list outlives the outer one.
            const QVariant inner = level.toList().value(0);
            level = inner;
        }
    }
    DeepList(const DeepList &) = delete;
    DeepList &operator=(const DeepList &) = delete;

    QVariant value() const { return m_value; }

    // The printed form: brackets around the string.
    static QString printed(int depth, const QString &item)
    {
        return QString(depth, QLatin1Char('[')) + item + QString(depth, QLatin1Char(']'));
    }

private:
    QVariant m_value;
};

#endif
