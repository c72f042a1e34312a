#include "perusatts.h"

PerusaTTS::PerusaTTS(QObject *parent)
    : QObject(parent)
{
}

PerusaTTS::~PerusaTTS() = default;

void PerusaTTS::say(const QString &text)
{
    if (text.isEmpty()) {
        return;
    }
    m_queued.append(text);
    emit hasSpeechs(true);
}

void PerusaTTS::stopAllSpeechs()
{
    const bool had = !m_queued.isEmpty();
    m_queued.clear();
    if (had) {
        emit hasSpeechs(false);
    }
}

QStringList PerusaTTS::queued() const
{
    return m_queued;
}
