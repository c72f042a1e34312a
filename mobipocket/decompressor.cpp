/*
 * Maps a compression code to a new decoder and sets up the shared base state. The PDB is held by
 * reference, so it must outlive the decompressor.
 */
#include "decompressor.h"

#include "huffdicdecompressor.h"
#include "noopdecompressor.h"
#include "rledecompressor.h"

namespace Mobipocket
{

Decompressor::Decompressor(const PDB &pdb)
    : pdb(pdb)
    , valid(true)
{
}

Decompressor::~Decompressor() = default;

Decompressor *Decompressor::create(unsigned char type, const PDB &pdb)
{
    switch (type) {
    case 1:
        return new NOOPDecompressor(pdb);
    case 2:
        return new RLEDecompressor(pdb);
    case 72:
        return new HuffdicDecompressor(pdb);
    default:
        return nullptr;
    }
}

}
