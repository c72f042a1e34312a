/*
 * Collects annotations with their page numbers and offers a context menu for them. Each entry
 * carries its kind in a dynamic property and, where it concerns a single annotation, the pair in
 * its data. exec() builds the entries, waits for a choice and then dispatches on those two values,
 * so a new entry needs both a kind and a matching branch at the end. Pairs have to be added before
 * exec(), which does nothing on an empty list.
 */
#include "annotationpopup.h"

#include "annotations.h"
#include "annotspropertiesdialog.h"
#include "document.h"
#include "embeddedfile.h"
#include "guiutils.h"

#include <QCursor>
#include <vicon.h>
#include <vlocalizedstring.h>
#include <vmenu.h>

namespace
{

// Registers the pair type under its qualified name during static initialisation. The constructor
// mentions the constant so that it counts as used.
const int pairTypeId = qRegisterMetaType<AnnotationPopup::AnnotPagePair>("AnnotationPopup::AnnotPagePair");

const char actionTypeName[] = "actionType";

// The kind is an untranslated string, so dispatching on it does not depend on the entry's text or
// language.
QAction *addEntry(VMenu &menu, const char *iconName, const QString &text, const char *kind)
{
    QAction *action = menu.addAction(VIcon(QLatin1String(iconName)), text);
    action->setProperty(actionTypeName, QLatin1String(kind));
    return action;
}

// The subtype is tested before the cast, which would be invalid for other annotations. Null
// therefore means either another subtype or an attachment without a file. The annotation itself
// must not be null.
Perusa::EmbeddedFile *embeddedFileOf(const Perusa::Annotation *annotation)
{
    if (annotation->subType() != Perusa::Annotation::AFileAttachment)
        return nullptr;
    return static_cast<const Perusa::FileAttachmentAnnotation *>(annotation)->embeddedFile();
}

QString saveText(const Perusa::Annotation *annotation)
{
    const Perusa::EmbeddedFile *file = embeddedFileOf(annotation);
    return i18nc("%1 is the name of the file to save", "&Save '%1'...", file ? file->name() : QString());
}

}

AnnotationPopup::AnnotationPopup(Perusa::Document *document, MenuMode mode, QWidget *parent)
    : mParent(parent)
    , mDocument(document)
    , mMenuMode(mode)
{
    Q_UNUSED(pairTypeId);
}

void AnnotationPopup::addAnnotation(Perusa::Annotation *annotation, int pageNumber)
{
    const AnnotPagePair pair(annotation, pageNumber);
    if (!mAnnotations.contains(pair))
        mAnnotations.append(pair);
}

void AnnotationPopup::exec(const QPoint &point)
{
    if (mAnnotations.isEmpty())
        return;

    VMenu menu(mParent);
    QAction *action = nullptr;

    if (mMenuMode == CombinedMode) {
        const int count = mAnnotations.count();
        menu.addTitle(i18np("Annotation", "%1 Annotations", count));

        const AnnotPagePair &first = mAnnotations.first();
        // Opening a note and showing properties work on one annotation, so with several listed
        // these entries stay visible but disabled.
        const bool onlyOne = count == 1;

        action = addEntry(menu, "comment", i18n("&Open Pop-up Note"), "open");
        action->setData(QVariant::fromValue(first));
        action->setEnabled(onlyOne);

        // Deletion is all or nothing here: one annotation that may not be removed disables the
        // entry for the whole list.
        bool allRemovable = true;
        for (const AnnotPagePair &pair : qAsConst(mAnnotations)) {
            if (!mDocument->canRemovePageAnnotation(pair.annotation)) {
                allRemovable = false;
                break;
            }
        }
        // This entry has no data, since its branch below walks the list instead of using a pair.
        action = addEntry(menu, "list-remove", i18n("&Delete"), "deleteAll");
        action->setEnabled(allRemovable);

        action = addEntry(menu, "configure", i18n("&Properties"), "properties");
        action->setData(QVariant::fromValue(first));
        action->setEnabled(onlyOne);

        if (onlyOne && embeddedFileOf(first.annotation)) {
            menu.addSeparator();
            action = addEntry(menu, "document-save", saveText(first.annotation), "save");
            action->setData(QVariant::fromValue(first));
        }
    } else {
        // Every entry in a block carries that block's own pair, so entries with the same kind
        // still act on different annotations.
        for (const AnnotPagePair &pair : qAsConst(mAnnotations)) {
            menu.addTitle(GuiUtils::captionForAnnotation(pair.annotation));

            action = addEntry(menu, "comment", i18n("&Open Pop-up Note"), "open");
            action->setData(QVariant::fromValue(pair));

            action = addEntry(menu, "list-remove", i18n("&Delete"), "delete");
            action->setEnabled(mDocument->canRemovePageAnnotation(pair.annotation));
            action->setData(QVariant::fromValue(pair));

            action = addEntry(menu, "configure", i18n("&Properties"), "properties");
            action->setData(QVariant::fromValue(pair));

            if (embeddedFileOf(pair.annotation)) {
                menu.addSeparator();
                action = addEntry(menu, "document-save", saveText(pair.annotation), "save");
                action->setData(QVariant::fromValue(pair));
            }
        }
    }

    // Blocks until the menu closes and gives null when it is dismissed. The chosen action belongs
    // to the local menu, which is still alive while its data is read below.
    QAction *choice = VMenu::execPopup(&menu, point.isNull() ? QCursor::pos() : point);
    if (!choice)
        return;

    // For "deleteAll" the data is empty and this yields the default pair, a null annotation with
    // page -1.
    const AnnotPagePair pair = choice->data().value<AnnotPagePair>();
    const QString actionType = choice->property(actionTypeName).toString();
    if (actionType == QLatin1String("open")) {
        doOpenAnnotationWindow(pair);
    } else if (actionType == QLatin1String("delete")) {
        doRemovePageAnnotation(pair);
    } else if (actionType == QLatin1String("deleteAll")) {
        // A copy: each removal may reach back into whoever built the list.
        const QList<AnnotPagePair> pairs = mAnnotations;
        for (const AnnotPagePair &p : pairs)
            doRemovePageAnnotation(p);
    } else if (actionType == QLatin1String("properties")) {
        doShowAnnotationProperties(pair);
    } else if (actionType == QLatin1String("save")) {
        doSaveEmbeddedFile(pair);
    }
}

void AnnotationPopup::doOpenAnnotationWindow(const AnnotPagePair &pair)
{
    emit openAnnotationWindow(pair.annotation, pair.pageNumber);
}

void AnnotationPopup::doRemovePageAnnotation(const AnnotPagePair &pair)
{
    // Page -1 is the value of a default pair and names no page, so there is nothing to remove.
    if (pair.pageNumber != -1)
        mDocument->removePageAnnotation(pair.pageNumber, pair.annotation);
}

void AnnotationPopup::doShowAnnotationProperties(const AnnotPagePair &pair)
{
    if (pair.pageNumber == -1)
        return;

    // Runs modally, so the call returns once the dialog has been closed.
    AnnotsPropertiesDialog propdialog(mParent, mDocument, pair.pageNumber, pair.annotation);
    propdialog.exec();
}

void AnnotationPopup::doSaveEmbeddedFile(const AnnotPagePair &pair)
{
    // The null test comes first because embeddedFileOf() reads the annotation's subtype.
    if (Perusa::EmbeddedFile *file = pair.annotation ? embeddedFileOf(pair.annotation) : nullptr)
        GuiUtils::saveEmbeddedFile(file, mParent);
}
