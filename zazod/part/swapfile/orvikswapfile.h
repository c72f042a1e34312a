#ifndef ORVIK_SWAPFILE_H
#define ORVIK_SWAPFILE_H

// The crash-recovery journal of one document, written beside its file.
// Owned by the document.

#include <QObject>

class ZazodDocument;

namespace Zazod
{
class SwapFile : public QObject
{
    Q_OBJECT

public:
    explicit SwapFile(ZazodDocument *document);
    ~SwapFile() override;

    ZazodDocument *document() const { return m_document; }

private:
    ZazodDocument *m_document;
};
}

#endif
