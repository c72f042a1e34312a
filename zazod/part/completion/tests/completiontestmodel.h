#ifndef COMPLETIONTESTMODEL_H
#define COMPLETIONTESTMODEL_H

// A source completion model for the tests: a tree of rows, each with a text
// per column and values for the other roles, changed through the usual row
// notifications. It answers the controller interface with settable replies.

#include <penna/codecompletionmodel.h>
#include <penna/codecompletionmodelcontrollerinterface.h>

#include <QMap>
#include <QVector>

#include <memory>

class CompletionTestModel : public Penna::CodeCompletionModel2, public Penna::CodeCompletionModelControllerInterface4
{
    Q_OBJECT
    Q_INTERFACES(Penna::CodeCompletionModelControllerInterface4)
public:
    struct Node {
        QString texts[6];
        QMap<int, QVariant> roles;
        std::vector<std::unique_ptr<Node>> children;
        Node *parent = nullptr;
    };

    explicit CompletionTestModel(QObject *parent = nullptr)
        : Penna::CodeCompletionModel2(parent)
    {
    }

    // A row under parentNode (the root when null) named name.
    static std::unique_ptr<Node> makeNode(const QString &name, const QMap<int, QVariant> &roles = {},
                                          const QString &scope = QString())
    {
        std::unique_ptr<Node> n(new Node);
        n->texts[Name] = name;
        n->texts[Scope] = scope;
        n->roles = roles;
        return n;
    }
    Node *addRow(const QString &name, const QMap<int, QVariant> &roles = {}, const QString &scope = QString(),
                 Node *parentNode = nullptr)
    {
        Node *p = parentNode ? parentNode : &m_root;
        std::unique_ptr<Node> n = makeNode(name, roles, scope);
        n->parent = p;
        p->children.push_back(std::move(n));
        return p->children.back().get();
    }
    void insertNames(int at, const QStringList &names, const QMap<int, QVariant> &roles = {})
    {
        beginInsertRows(QModelIndex(), at, at + names.size() - 1);
        for (int i = 0; i < names.size(); ++i) {
            std::unique_ptr<Node> n = makeNode(names.at(i), roles);
            n->parent = &m_root;
            m_root.children.insert(m_root.children.begin() + at + i, std::move(n));
        }
        endInsertRows();
    }
    void removeTopRows(int first, int last)
    {
        beginRemoveRows(QModelIndex(), first, last);
        m_root.children.erase(m_root.children.begin() + first, m_root.children.begin() + last + 1);
        endRemoveRows();
    }
    void resetWith(const QStringList &names)
    {
        beginResetModel();
        m_root.children.clear();
        for (const QString &name : names) {
            addRow(name);
        }
        endResetModel();
    }
    Node *root() { return &m_root; }
    void setGroups(bool groups) { setHasGroups(groups); }

    int columnCount(const QModelIndex & = QModelIndex()) const override { return ColumnCount; }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        if (parent.isValid() && parent.column() != 0) {
            return 0;
        }
        return int(node(parent)->children.size());
    }
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override
    {
        const Node *p = node(parent);
        if (row < 0 || row >= int(p->children.size()) || column < 0 || column >= ColumnCount) {
            return QModelIndex();
        }
        return createIndex(row, column, const_cast<Node *>(p));
    }
    QModelIndex parent(const QModelIndex &index) const override
    {
        if (!index.isValid()) {
            return QModelIndex();
        }
        Node *p = static_cast<Node *>(index.internalPointer());
        if (p == &m_root) {
            return QModelIndex();
        }
        Node *grand = p->parent;
        for (size_t i = 0; i < grand->children.size(); ++i) {
            if (grand->children[i].get() == p) {
                return createIndex(int(i), 0, grand);
            }
        }
        return QModelIndex();
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid()) {
            return QVariant();
        }
        const Node *n = static_cast<Node *>(index.internalPointer())->children[size_t(index.row())].get();
        if (role == Qt::DisplayRole) {
            return n->texts[index.column()].isNull() ? QVariant() : QVariant(n->texts[index.column()]);
        }
        if (role == MatchContextRole) {
            const_cast<CompletionTestModel *>(this)->matchContextAsked << n->texts[Name];
        }
        return n->roles.value(role);
    }

    MatchReaction matchingItem(const QModelIndex &) override { return matchReaction; }
    bool shouldHideItemsWithEqualNames() const override { return hideEqualNames; }

    MatchReaction matchReaction = HideListIfAutomaticInvocation;
    bool hideEqualNames = false;
    QStringList matchContextAsked;

private:
    const Node *node(const QModelIndex &index) const
    {
        if (!index.isValid()) {
            return &m_root;
        }
        return static_cast<Node *>(index.internalPointer())->children[size_t(index.row())].get();
    }
    Node *node(const QModelIndex &index)
    {
        return const_cast<Node *>(static_cast<const CompletionTestModel *>(this)->node(index));
    }
    Node m_root;
};

#endif
