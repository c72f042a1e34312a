#include "configpage.h"

namespace Penna
{
ConfigPage::ConfigPage(QWidget *parent)
    : QWidget(parent)
{
}

ConfigPage::~ConfigPage() = default;
}
