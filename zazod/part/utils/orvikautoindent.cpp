#include "orvikautoindent.h"

#include <vlocalizedstring.h>

#include "orvikdocument.h"

ZazodAutoIndent::ZazodAutoIndent(ZazodDocument *doc)
    : QObject(doc)
    , m_doc(doc)
{
    setObjectName(QStringLiteral("orvikautoindent"));
}

ZazodAutoIndent::~ZazodAutoIndent() = default;

void ZazodAutoIndent::updateConfig()
{
    ++m_configUpdates;
}

void ZazodAutoIndent::setMode(const QString &name)
{
    m_mode = name.isEmpty() ? QStringLiteral("normal") : name;
}

QStringList ZazodAutoIndent::listIdentifiers()
{
    // The indentation scripts join these with the script engine.
    return QStringList{QStringLiteral("none"), QStringLiteral("normal")};
}

QStringList ZazodAutoIndent::listModes()
{
    return QStringList{i18nc("Autoindent mode", "None"), i18nc("Autoindent mode", "Normal")};
}

QString ZazodAutoIndent::modeName(int index)
{
    const QStringList identifiers = listIdentifiers();
    if (index < 0 || index >= identifiers.size())
        return identifiers.first();
    return identifiers.at(index);
}

int ZazodAutoIndent::modeNumber(const QString &name)
{
    const int index = listIdentifiers().indexOf(name);
    return index < 0 ? 0 : index;
}
