/*
 * Lets the user tick MIME types in a tree grouped by the part before the slash, and reports the
 * ticked names or their file patterns. The constructor fills the tree from Qt's MIME database and
 * keeps a lookup from full name to tree item. exec() either shows the dialog or takes the answer
 * of an installed responder; mimeTypes() prefers that answer to the ticks, and patterns() builds
 * on mimeTypes().
 */
#include "vmimetypechooserdialog.h"

#include "vdialogresponder.h"

#include <QHash>
#include <QLabel>
#include <QMimeDatabase>
#include <QTreeWidget>
#include <QVBoxLayout>

// The items are owned by the tree. hasAnswer is separate from answered because an empty list is a
// valid answer and must not be mistaken for none.
class VMimeTypeChooserDialogPrivate
{
public:
    QString text;
    QString defaultGroup;
    QTreeWidget *tree = nullptr;
    QHash<QString, QTreeWidgetItem *> items;
    QStringList answered;
    bool hasAnswer = false;
};

VMimeTypeChooserDialog::VMimeTypeChooserDialog(const QString &caption, const QString &text,
                                               const QStringList &selectedMimeTypes, const QString &defaultGroup,
                                               QWidget *parent)
    : VDialog(parent)
    , d(new VMimeTypeChooserDialogPrivate)
{
    d->text = text;
    d->defaultGroup = defaultGroup;
    setCaption(caption);
    setButtons(ButtonCodes(Ok | Cancel));
    auto *main = new QWidget(this);
    auto *layout = new QVBoxLayout(main);
    layout->setContentsMargins(0, 0, 0, 0);
    if (!text.isEmpty()) {
        auto *label = new QLabel(text, main);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    d->tree = new QTreeWidget(main);
    d->tree->setHeaderLabels({QStringLiteral("Mime Type"), QStringLiteral("Patterns")});
    d->tree->setRootIsDecorated(true);
    layout->addWidget(d->tree);
    setMainWidget(main);

    QHash<QString, QTreeWidgetItem *> groups;
    const QList<QMimeType> all = QMimeDatabase().allMimeTypes();
    // For "text/plain" the group item is "text", created on first need, and the child shows
    // "plain" with its patterns joined by spaces. Names in selectedMimeTypes that the database
    // does not know get no item, so they are dropped from the result.
    for (const QMimeType &type : all) {
        const QString name = type.name();
        const QString group = name.section(QLatin1Char('/'), 0, 0);
        QTreeWidgetItem *groupItem = groups.value(group);
        if (!groupItem) {
            groupItem = new QTreeWidgetItem(d->tree, {group});
            groups.insert(group, groupItem);
            groupItem->setExpanded(group == defaultGroup);
        }
        auto *item = new QTreeWidgetItem(
            groupItem, {name.section(QLatin1Char('/'), 1), type.globPatterns().join(QLatin1Char(' '))});
        item->setData(0, Qt::UserRole, name);
        item->setCheckState(0, selectedMimeTypes.contains(name) ? Qt::Checked : Qt::Unchecked);
        // Opens a group that holds a preselected type even if it is not the default group, so that
        // no initial tick is hidden.
        if (selectedMimeTypes.contains(name)) {
            groupItem->setExpanded(true);
        }
        d->items.insert(name, item);
    }
    // Sorted once after filling, since neither groups nor types are added in alphabetical order.
    d->tree->sortItems(0, Qt::AscendingOrder);
}

VMimeTypeChooserDialog::~VMimeTypeChooserDialog() = default;

QString VMimeTypeChooserDialog::text() const
{
    return d->text;
}

QString VMimeTypeChooserDialog::defaultGroup() const
{
    return d->defaultGroup;
}

QStringList VMimeTypeChooserDialog::mimeTypes() const
{
    if (d->hasAnswer) {
        return d->answered;
    }
    QStringList chosen;
    for (auto it = d->items.cbegin(); it != d->items.cend(); ++it) {
        if (it.value()->checkState(0) == Qt::Checked) {
            chosen << it.key();
        }
    }
    // A QHash has no dependable order; sorting gives callers the same list for the same ticks.
    chosen.sort();
    return chosen;
}

// Follows the sorted order of the types. A pattern shared by two chosen types appears twice, and
// names unknown to the database add nothing.
QStringList VMimeTypeChooserDialog::patterns() const
{
    QStringList all;
    QMimeDatabase db;
    for (const QString &name : mimeTypes()) {
        const QMimeType type = db.mimeTypeForName(name);
        if (type.isValid()) {
            all += type.globPatterns();
        }
    }
    return all;
}

int VMimeTypeChooserDialog::exec()
{
    if (VDialogResponder *responder = VDialogResponder::current()) {
        VDialogResponder::Request request;
        request.kind = VDialogResponder::MimeTypeChooser;
        request.variant = QStringLiteral("VMimeTypeChooserDialog");
        request.caption = caption();
        request.text = d->text;
        // Reports the present choice: the preselected types at first, or the earlier answer if a
        // responder has already given one.
        request.initialValue = mimeTypes();
        request.details = d->defaultGroup;
        request.parent = parentWidget();
        request.dialog = this;
        const VDialogResponder::Answer answer = responder->respond(request);
        // The answer is kept only when accepted and carrying a value. If it is accepted without
        // one, mimeTypes() goes on returning what it did before.
        if (answer.result == QDialog::Accepted && answer.value.isValid()) {
            d->answered = answer.value.toStringList();
            d->answered.sort();
            d->hasAnswer = true;
        }
        // Keeps result() in step with the returned code, as it would be after a dialog that was
        // really shown.
        setResult(answer.result);
        return answer.result;
    }
    return VDialog::exec();
}
