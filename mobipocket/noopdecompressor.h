#ifndef MOBIPOCKET_NOOPDECOMPRESSOR_H
#define MOBIPOCKET_NOOPDECOMPRESSOR_H

#include "decompressor.h"

namespace Mobipocket
{

// The decompressor of books whose text is stored as it is.
class NOOPDecompressor : public Decompressor
{
public:
    explicit NOOPDecompressor(const PDB &pdb);
    QByteArray decompress(const QByteArray &record) override;
};

}

#endif
