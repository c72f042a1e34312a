#include "vstandardguiitem.h"

#include "vlocalizedstring.h"

namespace VStandardGuiItem
{
VGuiItem guiItem(StandardItem item)
{
    switch (item) {
    case None:
        return VGuiItem();
    case Ok:
        return ok();
    case Cancel:
        return cancel();
    case Yes:
        return yes();
    case No:
        return no();
    case Discard:
        return discard();
    case Save:
        return save();
    case DontSave:
        return dontSave();
    case SaveAs:
        return saveAs();
    case Apply:
        return apply();
    case Clear:
        return clear();
    case Help:
        return help();
    case Defaults:
        return defaults();
    case Close:
        return close();
    case Back:
        return back();
    case Forward:
        return forward();
    case Print:
        return print();
    case Continue:
        return cont();
    case Open:
        return open();
    case Quit:
        return quit();
    case AdminMode:
        return VGuiItem(i18n("Administrator &Mode..."), QStringLiteral("dialog-password"));
    case Reset:
        return reset();
    case Delete:
        return del();
    case Insert:
        return insert();
    case Configure:
        return configure();
    case Find:
        return find();
    case Stop:
        return stop();
    case Add:
        return add();
    case Remove:
        return remove();
    case Test:
        return test();
    case Properties:
        return properties();
    case Overwrite:
        return overwrite();
    }
    return VGuiItem();
}

VGuiItem ok()
{
    return VGuiItem(i18n("&OK"), QStringLiteral("dialog-ok"));
}
VGuiItem cancel()
{
    return VGuiItem(i18n("&Cancel"), QStringLiteral("dialog-cancel"));
}
VGuiItem yes()
{
    return VGuiItem(i18nc("@action:button", "&Yes"), QStringLiteral("dialog-ok"), i18n("Yes"));
}
VGuiItem no()
{
    return VGuiItem(i18nc("@action:button", "&No"), QStringLiteral("process-stop"), i18n("No"));
}
VGuiItem discard()
{
    return VGuiItem(i18n("&Discard"), QStringLiteral("edit-delete"), i18n("Discard changes"));
}
VGuiItem save()
{
    return VGuiItem(i18n("&Save"), QStringLiteral("document-save"), i18n("Save data"));
}
VGuiItem dontSave()
{
    return VGuiItem(i18n("&Do Not Save"), QString(), i18n("Do not save data"));
}
VGuiItem saveAs()
{
    return VGuiItem(i18n("Save &As..."), QStringLiteral("document-save-as"), i18n("Save file with another name"));
}
VGuiItem apply()
{
    return VGuiItem(i18n("&Apply"), QStringLiteral("dialog-ok-apply"), i18n("Apply changes"));
}
VGuiItem clear()
{
    return VGuiItem(i18n("C&lear"), QStringLiteral("edit-clear"), i18n("Clear input"));
}
VGuiItem help()
{
    return VGuiItem(i18n("&Help"), QStringLiteral("help-contents"), i18n("Show help"));
}
VGuiItem defaults()
{
    return VGuiItem(i18n("&Defaults"), QStringLiteral("document-revert"),
                    i18n("Reset all items to their default values"));
}
VGuiItem close()
{
    return VGuiItem(i18n("&Close"), QStringLiteral("window-close"), i18n("Close the current window or document"));
}
VGuiItem back()
{
    return VGuiItem(i18n("&Back"), QStringLiteral("go-previous"), i18n("Go back one step"));
}
VGuiItem forward()
{
    return VGuiItem(i18n("&Forward"), QStringLiteral("go-next"), i18n("Go forward one step"));
}
VGuiItem print()
{
    return VGuiItem(i18n("&Print..."), QStringLiteral("document-print"),
                    i18n("Opens the print dialog to print the current document"));
}
VGuiItem cont()
{
    return VGuiItem(i18n("C&ontinue"), QString(), i18n("Continue operation"));
}
VGuiItem open()
{
    return VGuiItem(i18n("&Open..."), QStringLiteral("document-open"), i18n("Open file"));
}
VGuiItem quit()
{
    return VGuiItem(i18n("&Quit"), QStringLiteral("application-exit"), i18n("Quit application"));
}
VGuiItem reset()
{
    return VGuiItem(i18n("&Reset"), QStringLiteral("edit-undo"), i18n("Reset configuration"));
}
VGuiItem del()
{
    return VGuiItem(i18n("&Delete"), QStringLiteral("edit-delete"), i18n("Delete item(s)"));
}
VGuiItem insert()
{
    return VGuiItem(i18n("Insert"));
}
VGuiItem configure()
{
    return VGuiItem(i18n("Confi&gure..."), QStringLiteral("configure"));
}
VGuiItem find()
{
    return VGuiItem(i18n("&Find"), QStringLiteral("edit-find"));
}
VGuiItem stop()
{
    return VGuiItem(i18n("Stop"), QStringLiteral("process-stop"));
}
VGuiItem add()
{
    return VGuiItem(i18n("Add"), QStringLiteral("list-add"));
}
VGuiItem remove()
{
    return VGuiItem(i18n("Remove"), QStringLiteral("list-remove"));
}
VGuiItem test()
{
    return VGuiItem(i18n("Test"));
}
VGuiItem properties()
{
    return VGuiItem(i18n("Properties"), QStringLiteral("document-properties"));
}
VGuiItem overwrite()
{
    return VGuiItem(i18n("&Overwrite"), QStringLiteral("document-save-as"), i18n("Overwrite the file"));
}
}
