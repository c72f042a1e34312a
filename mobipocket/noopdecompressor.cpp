/*
 * Returns the record itself, implicitly shared, so no bytes are copied.
 */
#include "noopdecompressor.h"

namespace Mobipocket
{

NOOPDecompressor::NOOPDecompressor(const PDB &pdb)
    : Decompressor(pdb)
{
}

QByteArray NOOPDecompressor::decompress(const QByteArray &record)
{
    return record;
}

}
