#ifndef TRILLO_NODE_H
#define TRILLO_NODE_H

// Helpers for the nodes of RDF statements; for now the N3 form of literals.

#include "literalvalue.h"

namespace Trillo
{

class Node
{
public:
    // A double-quoted literal in which quotes, backslashes and every control
    // character are escaped, so that no text can end the literal early.
    static QString literalToN3(const LiteralValue &literal);
};

}

#endif
