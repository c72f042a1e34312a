#ifndef ABSTRACTREBASER_H
#define ABSTRACTREBASER_H

// One architecture slice of a mapped Mach-O file that can be moved to a new
// load address; owned by the MultiArchRebaser of that file.

#include <cstdint>

class AbstractRebaser
{
public:
    virtual int32_t getArchitecture() const = 0;
    virtual uint64_t getBaseAddress() const = 0;
    virtual uint64_t getVMSize() const = 0;
    virtual void setBaseAddress(uint64_t address) = 0;
    virtual ~AbstractRebaser() = default;
};

#endif
