#ifndef ORVIK_ONTHEFLY_H
#define ORVIK_ONTHEFLY_H

// The on-the-fly spell checker of one document. Owned by the document while
// on-the-fly checking is on.

#include <QObject>

class ZazodDocument;

class ZazodOnTheFlyChecker : public QObject
{
    Q_OBJECT

public:
    explicit ZazodOnTheFlyChecker(ZazodDocument *document);
    ~ZazodOnTheFlyChecker() override;

    // Reads the spell checking settings again.
    void updateConfig();

private:
    ZazodDocument *m_document;
};

#endif
