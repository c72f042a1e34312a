#ifndef MENSURA_CONVERTER_P_H
#define MENSURA_CONVERTER_P_H

// The process-wide record of categories behind every converter, filed by
// category id; built once and deleted at exit.

#include <QMap>

namespace Mensura
{
class UnitCategory;

class ConverterPrivate
{
public:
    ConverterPrivate();
    ~ConverterPrivate();

    ConverterPrivate(const ConverterPrivate &) = delete;
    ConverterPrivate &operator=(const ConverterPrivate &) = delete;

    QMap<int, UnitCategory *> categories;
    UnitCategory *invalid = nullptr;
};
}

#endif
