#ifndef ORVIK_VIEWINDENTATIONACTION_H
#define ORVIK_VIEWINDENTATIONACTION_H

// The "Indentation" menu of a view: one checkable entry per indentation
// mode, built anew each time the menu opens. Made by the view.

#include <vactionmenu.h>

class QAction;
class QActionGroup;
class ZazodDocument;

class ZazodViewIndentationAction : public VActionMenu
{
    Q_OBJECT

public:
    ZazodViewIndentationAction(ZazodDocument *doc, const QString &text, QObject *parent);

public Q_SLOTS:
    void slotAboutToShow();

private Q_SLOTS:
    // Makes the entry's mode the document's, as the user's choice.
    void setMode(QAction *action);

private:
    ZazodDocument *m_doc;
    QActionGroup *m_actionGroup;
};

#endif
