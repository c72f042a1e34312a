#ifndef MOBIPOCKET_RLEDECOMPRESSOR_H
#define MOBIPOCKET_RLEDECOMPRESSOR_H

#include "decompressor.h"

namespace Mobipocket
{

// The PalmDOC decompressor: literals, short runs of raw bytes, space pairs
// and back references into the record's own output.
class RLEDecompressor : public Decompressor
{
public:
    explicit RLEDecompressor(const PDB &pdb);
    QByteArray decompress(const QByteArray &record) override;
};

}

#endif
