#ifndef PENNA_EDITORCHOOSER_H
#define PENNA_EDITORCHOOSER_H

// How hosts obtain the editor component. Editor components register a maker
// under a name; editor() returns the chosen one (or the first registered).

#include <QString>
#include <QStringList>

#include <functional>

namespace Penna
{
class Editor;

class EditorChooser
{
public:
    using EditorMaker = std::function<Editor *()>;

    // The editor registered under name (empty: the default one, that is the
    // one registered first), or any registered editor when fallBack is set;
    // null when no editor component is there.
    static Editor *editor(const QString &name = QString(), bool fallBack = true);

    // Called by editor components when they load; a name registered again is replaced.
    static void registerEditor(const QString &name, const EditorMaker &maker);
    static void unregisterEditor(const QString &name);
    static QStringList editorNames();
};
}

#endif
