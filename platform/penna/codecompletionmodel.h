#ifndef PENNA_CODECOMPLETIONMODEL_H
#define PENNA_CODECOMPLETIONMODEL_H

// A source of completion items for the completion popup: a flat (or grouped)
// item model with six columns and the completion roles below.

#include <penna/range.h>

#include <QAbstractItemModel>
#include <QFlags>
#include <QScopedPointer>

namespace Penna
{
class Document;
class View;
class CodeCompletionModelPrivate;

class CodeCompletionModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    enum Columns { Prefix = 0, Icon, Scope, Name, Arguments, Postfix };
    static const int ColumnCount = Postfix + 1;

    enum CompletionProperty {
        NoProperty = 0x0,
        Public = 0x1,
        Protected = 0x2,
        Private = 0x4,
        Static = 0x8,
        Const = 0x10,
        Namespace = 0x20,
        Class = 0x40,
        Struct = 0x80,
        Union = 0x100,
        Function = 0x200,
        Variable = 0x400,
        Enum = 0x800,
        Template = 0x1000,
        TypeAlias = 0x2000,
        Virtual = 0x4000,
        Override = 0x8000,
        Inline = 0x10000,
        Friend = 0x20000,
        Signal = 0x40000,
        Slot = 0x80000,
        LocalScope = 0x100000,
        NamespaceScope = 0x200000,
        GlobalScope = 0x400000
    };
    Q_DECLARE_FLAGS(CompletionProperties, CompletionProperty)

    enum HighlightMethod { NoHighlighting = 0x0, InternalHighlightFlag = 0x1, CustomHighlightFlag = 0x2 };
    Q_DECLARE_FLAGS(HighlightMethods, HighlightMethod)

    // The item roles, numbered from 32 as the completion code stores them.
    enum ExtraItemDataRoles {
        PropertiesRole = 32,
        ScopeIndexRole = 33,
        MatchQualityRole = 34,
        MatchContextRole = 35,
        HighlightMethodRole = 36,
        CustomHighlightRole = 37,
        InheritanceDepthRole = 38,
        ExpandableRole = 39,
        ExpandWidgetRole = 40,
        SelectionNoticeRole = 41,
        HintDepthRole = 42,
        BestMatchCountRole = 43,
        NavigateNextRole = 44,
        NavigatePreviousRole = 45,
        NavigateAcceptRole = 46,
        GroupRole = 47,
        MinorItemRole = 48,
        LastExtraItemDataRole = MinorItemRole
    };

    enum InvocationType { AutomaticInvocation = 0, UserInvocation = 1, ManualInvocation = 2 };

    explicit CodeCompletionModel(QObject *parent = nullptr);
    ~CodeCompletionModel() override;

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QMap<int, QVariant> itemData(const QModelIndex &index) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;

    // For flat models: the number of items.
    void setRowCount(int rowCount);

    // The popup opens for range; the model fills itself.
    virtual void completionInvoked(View *view, const Range &range, InvocationType invocationType);
    // Replaces the word range by the item of that row (its Name column by default).
    virtual void executeCompletionItem(Document *document, const Range &word, int row) const;

    bool hasGroups() const;

Q_SIGNALS:
    // The model is about to reset; the popup waits for modelReset().
    void waitForReset();
    void hasGroupsChanged(Penna::CodeCompletionModel *model, bool hasGroups);

protected:
    void setHasGroups(bool hasGroups);

private:
    QScopedPointer<CodeCompletionModelPrivate> d;
};

// A completion model whose execution gets the item's index (grouped models).
class CodeCompletionModel2 : public CodeCompletionModel
{
    Q_OBJECT
public:
    explicit CodeCompletionModel2(QObject *parent = nullptr);
    ~CodeCompletionModel2() override;

    // Replaces the word range by the item; by default through executeCompletionItem.
    virtual void executeCompletionItem2(Document *document, const Range &word, const QModelIndex &index) const;
};
}

Q_DECLARE_OPERATORS_FOR_FLAGS(Penna::CodeCompletionModel::CompletionProperties)
Q_DECLARE_OPERATORS_FOR_FLAGS(Penna::CodeCompletionModel::HighlightMethods)

#endif
