#ifndef ORVIK_VARIABLELISTVIEW_H
#define ORVIK_VARIABLELISTVIEW_H

// The scrolling list of a document-variable line's popup: it parses the
// line, holds one item and editor row per offered variable, and rebuilds
// the line from the active rows and the entries it does not offer.

#include <QMap>
#include <QScrollArea>
#include <QVector>

class VariableEditor;
class VariableItem;

class VariableListView : public QScrollArea
{
    Q_OBJECT
public:
    explicit VariableListView(const QString &variableLine, QWidget *parent = nullptr);
    ~VariableListView() override;

    // Takes the item, gives it the line's value of its name and appends its
    // editor row.
    void addItem(VariableItem *item);

    // "zazod: " and the entries in name order.
    QString variableLine();

    QList<VariableItem *> items() const;
    QList<VariableEditor *> editors() const;

Q_SIGNALS:
    // The popup is about to hide the list.
    void aboutToHide();
    // An editor row reported a change.
    void changed();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void parse(const QString &line);

    QWidget *m_widget;
    QMap<QString, QString> m_variables;
    QVector<VariableItem *> m_items;
    QVector<VariableEditor *> m_editors;
};

#endif
