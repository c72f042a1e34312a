#ifndef ORVIKVIEWSCHEMAACTION_H
#define ORVIKVIEWSCHEMAACTION_H

// The "Schema" drop-down of a view: the schemas of the store by their shown
// names, the view's own checked; a choice switches that view's renderer
// alone. It fills itself each time it is about to be shown and only ever
// adds entries. The view owns one per view and binds it to itself.

#include <vactionmenu.h>

#include <QPointer>
#include <QStringList>

class QActionGroup;
class ZazodView;

class ZazodViewSchemaAction : public VActionMenu
{
    Q_OBJECT

public:
    ZazodViewSchemaAction(const QString &text, QObject *parent);
    ~ZazodViewSchemaAction() override;

    void updateMenu(ZazodView *view);

public Q_SLOTS:
    void slotAboutToShow();
    // Called by an entry: its data is the schema's raw name.
    void setSchema();

private:
    void init();

    QPointer<ZazodView> m_view;
    // The translated names that have an entry.
    QStringList m_names;
    // Made at the first showing, on the drop-down menu.
    QActionGroup *m_group = nullptr;
};

#endif
