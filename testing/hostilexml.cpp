#include "hostilexml.h"

#include <QTest>

namespace HostileXml
{

QByteArray deepNesting(int depth, const QByteArray &name)
{
    return ("<" + name + ">").repeated(depth) + ("</" + name + ">").repeated(depth);
}

QByteArray quadraticBlowup(const QByteArray &root, int entityLength, int uses, bool inAttribute)
{
    QByteArray data = "<!DOCTYPE " + root + " [<!ENTITY e \"" + QByteArray(entityLength, 'a') + "\">]>";
    const QByteArray references = QByteArray("&e;").repeated(uses);
    data += inAttribute ? "<" + root + " a=\"" + references + "\"/>"
                        : "<" + root + ">" + references + "</" + root + ">";
    return data;
}

QByteArray billionLaughs(const QByteArray &root, int levels)
{
    QByteArray data = "<?xml version=\"1.0\"?>\n<!DOCTYPE " + root + " [\n<!ENTITY lol0 \"lol\">\n";
    for (int i = 1; i <= levels; ++i)
        data += "<!ENTITY lol" + QByteArray::number(i) + " \"" + ("&lol" + QByteArray::number(i - 1) + ";").repeated(10)
                + "\">\n";
    data += "]>\n<" + root + ">&lol" + QByteArray::number(levels) + ";</" + root + ">\n";
    return data;
}

void addRows(const QByteArray &root)
{
    QTest::addColumn<QByteArray>("xml");
    QTest::newRow("100,000 nested elements") << "<" + root + ">" + deepNesting(100000) + "</" + root + ">";
    QTest::newRow("quadratic entity blow-up") << quadraticBlowup(root);
    QTest::newRow("billion laughs") << billionLaughs(root);
}

}
