/*
 * Assembles the about data of the viewer component and of the back-end behind the open document,
 * and shows the latter in a dialog. The dialog is fed by backendAboutData(), which returns a copy
 * it is free to alter, so the icon chosen for the dialog never ends up in the back-end's own
 * record.
 */
#include "aboutdata.h"

#include "document.h"
#include "documentinfo.h"
#include "vaboutapplicationdialog.h"
#include "vcomponentdata.h"
#include "vlocalizedstring.h"
#include "vmimetype.h"

VAboutData perusaAboutData(const char *componentName, const char *displayName)
{
    VAboutData about(componentName, "perusa", vi18n(displayName), "0.20.3",
                     vi18n("Perusa, a universal document viewer"), VAboutData::License_GPL_V2,
                     vi18n("(C) 2005-2026 The Perusa developers"), VLocalizedString(),
                     "https://perusa.vexa.example.org/", "https://bugs.vexa.example.org/perusa");
    about.addAuthor(vi18n("The Perusa developers"), vi18n("Maintainers"), "perusa-devel@vexa.example.org");
    about.addCredit(vi18n("The Vexa translators"), vi18n("Translations"), "vexa-i18n@vexa.example.org");
    return about;
}

// Document, component and about data are tested in turn, so a null document gives a null result
// too.
std::unique_ptr<VAboutData> backendAboutData(const Perusa::Document *document)
{
    const VComponentData *component = document ? document->componentData() : nullptr;
    if (!component || !component->aboutData())
        return nullptr;
    std::unique_ptr<VAboutData> about(new VAboutData(*component->aboutData()));
    if (about->programIconName().isEmpty() || about->programIconName() == about->appName()) {
        const Perusa::DocumentInfo *info = document->documentInfo();
        const QString mimeName = info ? info->get(QStringLiteral("mimeType")) : QString();
        if (!mimeName.isEmpty()) {
            // Aliases are resolved so that an alternative name for a type still leads to the entry
            // carrying the icon. Without a match the copy keeps the icon name it had.
            const VMimeType::Ptr type = VMimeType::mimeType(mimeName, VMimeType::ResolveAliases);
            if (type)
                about->setProgramIconName(type->iconName());
        }
    }
    return about;
}

void showBackendAbout(const Perusa::Document *document, QWidget *parent)
{
    const std::unique_ptr<VAboutData> about = backendAboutData(document);
    if (!about)
        return;
    // The dialog receives a bare pointer. The data is declared before it and therefore destroyed
    // after it.
    VAboutApplicationDialog dialog(about.get(), parent);
    dialog.exec();
}
