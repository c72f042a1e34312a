#ifndef ORVIKGLOBAL_H
#define ORVIKGLOBAL_H

// The process-wide editor object: made on first use, it owns the shared
// managers of the editor component. It creates the syntax-definition
// registry first, before anything that reads the highlightings.

#include <QObject>

class ZazodHlManager;

class ZazodGlobal : public QObject
{
    Q_OBJECT

public:
    // The editor object, made on the first call.
    static ZazodGlobal *self();

    ~ZazodGlobal() override;

    ZazodHlManager *hlManager() const;

private:
    ZazodGlobal();

    ZazodHlManager *m_hlManager = nullptr;

    Q_DISABLE_COPY(ZazodGlobal)
};

#endif
