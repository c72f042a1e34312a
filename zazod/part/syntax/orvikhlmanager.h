#ifndef ORVIKHLMANAGER_H
#define ORVIKHLMANAGER_H

// The process-wide registry of syntax highlightings. The editor object owns
// the one instance; for now it keeps the count of dynamic contexts that the
// highlightings create between two resets.

#include <QObject>

class ZazodHlManager : public QObject
{
    Q_OBJECT

public:
    ZazodHlManager();
    ~ZazodHlManager() override;

    // The registry that exists, or none when no registry was made yet.
    static ZazodHlManager *self();

    int dynamicContextCount() const;
    void incrementDynamicContexts();

private:
    int m_dynamicCtxsCount = 0;
};

#endif
