#include "orvikcontainer.h"

#include "orvikapp.h"

ZazodContainer::ZazodContainer(ZazodApp *parent)
    : QObject(parent)
{
}

ZazodContainer::~ZazodContainer() = default;
