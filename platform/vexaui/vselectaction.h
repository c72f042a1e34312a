#ifndef VSELECTACTION_H
#define VSELECTACTION_H

// An action with a menu of exclusive, checkable entries; choosing one makes
// it current and emits triggered with its action, index and text.

#include "vaction.h"

#include <QStringList>

class QActionGroup;
class VSelectActionPrivate;

class VSelectAction : public VAction
{
    Q_OBJECT
public:
    enum ToolBarMode { MenuMode = 0, ComboBoxMode = 1 };
    Q_ENUM(ToolBarMode)

    explicit VSelectAction(QObject *parent = nullptr);
    VSelectAction(const QString &text, QObject *parent);
    VSelectAction(const QIcon &icon, const QString &text, QObject *parent);
    ~VSelectAction() override;

    QActionGroup *selectableActionGroup() const;
    QList<QAction *> actions() const;
    // Adds an entry (an action, or a whole select action as a submenu).
    void addAction(QAction *action);
    QAction *addAction(const QString &text);
    QAction *addAction(const QIcon &icon, const QString &text);
    QAction *removeAction(QAction *action);
    void clear();

    void setItems(const QStringList &items);
    QStringList items() const;
    QAction *action(int index) const;
    QAction *action(const QString &text, Qt::CaseSensitivity cs = Qt::CaseSensitive) const;

    QAction *currentAction() const;
    int currentItem() const;
    QString currentText() const;
    bool setCurrentAction(QAction *action);
    bool setCurrentItem(int index);
    bool setCurrentAction(const QString &text, Qt::CaseSensitivity cs = Qt::CaseSensitive);

    // An editable action's combo boxes take typed entries (see enterText).
    void setEditable(bool editable);
    bool isEditable() const;
    // How many entries a combo box's drop-down shows at most; 0 for the
    // style's default.
    void setMaxComboViewCount(int count);
    int maxComboViewCount() const;
    // A typed entry: the entry of that text, added when there is none,
    // becomes current and is triggered. Empty texts are ignored.
    void enterText(const QString &text);
    void setToolBarMode(ToolBarMode mode);
    ToolBarMode toolBarMode() const;
    void setMenuAccelsEnabled(bool enabled);
    bool menuAccelsEnabled() const;

Q_SIGNALS:
    void triggered(QAction *action);
    void triggered(int index);
    void triggered(const QString &text);

protected:
    // In a tool bar in combo-box mode: a combo box over the entries.
    QWidget *createWidget(QWidget *parent) override;

protected Q_SLOTS:
    // An entry was chosen: emits the three triggered signals.
    virtual void actionTriggered(QAction *action);

private:
    void init();
    // Brings every combo box in line with the entries and the current one.
    void updateComboBoxes();
    QScopedPointer<VSelectActionPrivate> d;
};

#endif
