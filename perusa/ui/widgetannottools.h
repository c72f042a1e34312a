#ifndef WIDGETANNOTTOOLS_H
#define WIDGETANNOTTOOLS_H

// The list editor of the annotation tool bar: the tools with their icons
// and captions, and buttons to add, edit, remove and reorder them. The
// whole list is the "tools" property, one tool XML document per entry,
// which the preferences bind to the AnnotationTools setting.

#include <QStringList>
#include <QWidget>

class QListWidget;
class QPushButton;

class WidgetAnnotTools : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QStringList tools READ tools WRITE setTools NOTIFY changed USER true)
public:
    explicit WidgetAnnotTools(QWidget *parent = nullptr);
    ~WidgetAnnotTools() override;

    // The tools in list order, each with its position as id and, for the
    // first nine, a shortcut digit.
    QStringList tools() const;
    // Fills the list; malformed entries and roots other than "tool" are
    // dropped. Emits nothing.
    void setTools(const QStringList &items);

Q_SIGNALS:
    // The user added, edited, removed or moved a tool.
    void changed();

private Q_SLOTS:
    void updateButtons();
    void slotAdd();
    void slotEdit();
    void slotRemove();
    void slotMoveUp();
    void slotMoveDown();

private:
    QListWidget *m_list;
    QPushButton *m_btnAdd;
    QPushButton *m_btnEdit;
    QPushButton *m_btnRemove;
    QPushButton *m_btnMoveUp;
    QPushButton *m_btnMoveDown;
};

#endif
