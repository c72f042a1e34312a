#include "editorchooser.h"

#include <QList>
#include <QPair>

namespace Penna
{
namespace
{
QList<QPair<QString, EditorChooser::EditorMaker>> &makers()
{
    static QList<QPair<QString, EditorChooser::EditorMaker>> list;
    return list;
}

int indexOf(const QString &name)
{
    const auto &list = makers();
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).first == name) {
            return i;
        }
    }
    return -1;
}
}

Editor *EditorChooser::editor(const QString &name, bool fallBack)
{
    auto &list = makers();
    if (list.isEmpty()) {
        return nullptr;
    }
    int index = name.isEmpty() ? 0 : indexOf(name);
    if (index < 0) {
        if (!fallBack) {
            return nullptr;
        }
        index = 0;
    }
    return list.at(index).second ? list.at(index).second() : nullptr;
}

void EditorChooser::registerEditor(const QString &name, const EditorMaker &maker)
{
    const int index = indexOf(name);
    if (index >= 0) {
        makers()[index].second = maker;
    } else {
        makers().append(qMakePair(name, maker));
    }
}

void EditorChooser::unregisterEditor(const QString &name)
{
    const int index = indexOf(name);
    if (index >= 0) {
        makers().removeAt(index);
    }
}

QStringList EditorChooser::editorNames()
{
    QStringList names;
    for (const auto &entry : qAsConst(makers())) {
        names << entry.first;
    }
    return names;
}
}
