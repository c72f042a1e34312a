#include "documentinfo.h"

namespace Perusa {

DocumentInfo::DocumentInfo()
    : QDomDocument(QStringLiteral("DocumentInformation"))
{
    appendChild(createElement(QStringLiteral("DocumentInfo")));
}

}
