#ifndef ORVIK_VIRANGE_H
#define ORVIK_VIRANGE_H

// The shape of a vi operation's text and of a register's content.
enum OperationMode { CharWise = 0, LineWise = 1, Block = 2 };

#endif
