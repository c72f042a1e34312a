/*
 * Turns annotations into captions, escaped HTML and pictures, and writes embedded files to disk.
 * prettyToolTip() builds on authorForAnnotation() and contentsHtml(), while loadStamp() tries the
 * cached stamps file first and then asks iconLoader(). The stamps renderer and the list of loaders
 * live in one shared holder without a lock, and QPixmap belongs to the GUI thread, so calls should
 * stay there.
 */
#include "guiutils.h"

#include "action.h"
#include "annotations.h"
#include "embeddedfile.h"
#include "vfiledialog.h"
#include "viconloader.h"
#include "vlocalizedstring.h"
#include "vmessagebox.h"
#include "vsavefile.h"
#include "vstandarddirs.h"

#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QSvgRenderer>

namespace
{

// The process-wide state of the helpers: the registered icon loaders (the
// last one current) and the stamps picture once it has been read.
class GuiUtilsHelper
{
public:
    // Only the renderer is owned; the loaders in the list are left alone.
    ~GuiUtilsHelper() { delete svgStampFile; }

    // The renderer of the stamps file; null while the file is missing or
    // damaged, in which case the next call looks again.
    QSvgRenderer *svgStamps()
    {
        if (svgStampFile)
            return svgStampFile;
        const QString path = VStandardDirs::locate("data", QStringLiteral("perusa/pics/stamps.svg"));
        if (path.isEmpty())
            return nullptr;
        QSvgRenderer *renderer = new QSvgRenderer(path);
        // The constructor cannot report a bad file, so validity is checked before the pointer is
        // cached.
        if (!renderer->isValid()) {
            delete renderer;
            return nullptr;
        }
        svgStampFile = renderer;
        return svgStampFile;
    }

    QList<VIconLoader *> iconLoaders;
    QSvgRenderer *svgStampFile = nullptr;
};

// Built on first use and destroyed at exit, after which s_data() returns null; loaders must be
// removed before that.
Q_GLOBAL_STATIC(GuiUtilsHelper, s_data)

// f(t) of the tinting: t / 255 to the nearest integer for t up to 255².
inline int scaleBy255(int t)
{
    // Adding t / 256 makes up for dividing by 256 instead of 255, and 128 does the rounding. 255 *
    // 255 = 65025 gives 65407 / 256 = 255; 127 gives 0 and 128 gives 1.
    return (t + t / 256 + 128) / 256;
}

// The last component of a name an outside document gives, so that it
// cannot point the save dialog into another folder.
QString baseName(const QString &name)
{
    // Both separators count on every platform. Without one the index is -1 and the whole name is
    // kept; "a\b/c.txt" has its last at 3 and gives "c.txt".
    const int slash = qMax(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    const QString base = name.mid(slash + 1);
    // These contain no separator but still name folders.
    if (base == QLatin1String(".") || base == QLatin1String(".."))
        return QString();
    return base;
}

}

namespace GuiUtils
{

QString captionForAnnotation(const Perusa::Annotation *annotation)
{
    if (!annotation)
        return QString();
    switch (annotation->subType()) {
    case Perusa::Annotation::AText:
        // The subtype just matched is what makes this cast valid, and likewise in the cases below.
        if (static_cast<const Perusa::TextAnnotation *>(annotation)->textType() == Perusa::TextAnnotation::Linked)
            return i18n("Pop-up Note");
        return i18n("Inline Note");
    case Perusa::Annotation::ALine:
        // Any count other than two is captioned as a polygon, even when the line is not closed.
        if (static_cast<const Perusa::LineAnnotation *>(annotation)->linePoints().count() == 2)
            return i18n("Straight Line");
        return i18n("Polygon");
    case Perusa::Annotation::AGeom:
        return i18n("Geometry");
    case Perusa::Annotation::AHighlight:
        switch (static_cast<const Perusa::HighlightAnnotation *>(annotation)->highlightType()) {
        case Perusa::HighlightAnnotation::Highlight:
            return i18n("Highlight");
        case Perusa::HighlightAnnotation::Squiggly:
            return i18n("Squiggle");
        case Perusa::HighlightAnnotation::Underline:
            return i18n("Underline");
        case Perusa::HighlightAnnotation::StrikeOut:
            return i18n("Strike Out");
        }
        // Without this return, a highlight type outside the four would run on into the stamp case.
        return QString();
    case Perusa::Annotation::AStamp:
        return i18n("Stamp");
    case Perusa::Annotation::AInk:
        return i18n("Freehand Line");
    case Perusa::Annotation::ACaret:
        return i18n("Caret");
    case Perusa::Annotation::AFileAttachment:
        return i18n("File Attachment");
    case Perusa::Annotation::ASound:
        return i18n("Sound");
    case Perusa::Annotation::AMovie:
        return i18n("Movie");
    case Perusa::Annotation::AScreen:
        return i18nc("Caption for a screen annotation", "Screen");
    case Perusa::Annotation::AWidget:
        return i18nc("Caption for a widget annotation", "Widget");
    }
    return QString();
}

QString authorForAnnotation(const Perusa::Annotation *annotation)
{
    const QString author = annotation ? annotation->author() : QString();
    return author.isEmpty() ? i18nc("Unknown author", "Unknown") : author;
}

QString contentsHtml(const Perusa::Annotation *annotation)
{
    if (!annotation)
        return QString();
    // Escaping has to come first, or the added tags would be escaped too: "a<b", a line feed and
    // "c" become "a&lt;b<br>c".
    QString html = annotation->contents().toHtmlEscaped();
    html.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return html;
}

QString prettyToolTip(const Perusa::Annotation *annotation)
{
    // The author is the document's text: shown as it stands, never as markup.
    QString tip = QLatin1String("<qt><b>") + i18n("Author: %1", authorForAnnotation(annotation).toHtmlEscaped())
                  + QLatin1String("</b>");
    // Already escaped; doing it again would show the entities as text.
    const QString contents = contentsHtml(annotation);
    if (!contents.isEmpty())
        tip += QLatin1String("<div style=\"font-size: 4px;\"><hr /></div>") + contents;
    tip += QLatin1String("</qt>");
    return tip;
}

QPixmap loadStamp(const QString &name, const QSize &size, int iconSize)
{
    const QString id = name.toLower();
    QSvgRenderer *renderer = s_data()->svgStamps();
    if (renderer && !id.isEmpty() && renderer->elementExists(id)) {
        QSize stampSize = size;
        // A default QSize is invalid and takes the element's own size, so 99.6 by 40.2 becomes 100
        // by 40. A size of 0 by 0 is valid and ends as a null pixmap.
        if (!size.isValid()) {
            const QRectF bounds = renderer->boundsOnElement(id);
            stampSize = QSize(qRound(bounds.width()), qRound(bounds.height()));
        }
        QPixmap pixmap(stampSize);
        // A new pixmap has undefined contents, which would show through wherever the stamp paints
        // nothing.
        pixmap.fill(Qt::transparent);
        if (pixmap.isNull())
            return pixmap;
        QPainter painter(&pixmap);
        renderer->render(&painter, id);
        return pixmap;
    }

    // A size of 64 by 48 asks for a 48 pixel icon.
    if (iconSize < 1)
        iconSize = qMin(size.width(), size.height());
    QString path;
    QPixmap pixmap = iconLoader()->loadIcon(id, VIconLoader::User, iconSize, VIconLoader::DefaultState, &path, true);
    // An empty path marks a miss in the User group; the second lookup's result is returned
    // whatever it is.
    if (path.isEmpty())
        pixmap = iconLoader()->loadIcon(id, VIconLoader::NoGroup, iconSize);
    return pixmap;
}

VIconLoader *iconLoader()
{
    const QList<VIconLoader *> &loaders = s_data()->iconLoaders;
    return loaders.isEmpty() ? VIconLoader::global() : loaders.last();
}

void addIconLoader(VIconLoader *loader)
{
    s_data()->iconLoaders.append(loader);
}

void removeIconLoader(VIconLoader *loader)
{
    // Drops every entry of this loader, so one call undoes repeated additions. The last one
    // remaining becomes current again.
    s_data()->iconLoaders.removeAll(loader);
}

void saveEmbeddedFile(Perusa::EmbeddedFile *file, QWidget *parent)
{
    if (!file)
        return;
    const QString caption = i18n("Where do you want to save %1?", file->name());
    VUrl start;
    start.setPath(baseName(file->name()));
    const QString path = VFileDialog::getSaveFileName(start, QString(), parent, caption, VFileDialog::ConfirmOverwrite);
    // The user cancelled, which is no error.
    if (path.isEmpty())
        return;

    // Written beside the target and put in its place only when whole: a
    // failed save leaves a file that was there as it was. A device or a
    // pipe under that name is not replaced by a file.
    bool saved = false;
    const QFileInfo info(path);
    if (!info.exists() || info.isFile()) {
        VSaveFile target(path);
        const QByteArray data = file->data();
        // The order matters: a failed open or short write stops the chain before finalize(), so
        // the target is not replaced.
        saved = target.open(QIODevice::WriteOnly) && target.write(data) == data.size() && target.finalize();
    }
    if (!saved)
        VMessageBox::error(parent, i18n("Could not open \"%1\" for writing. File was not saved.", path));
}

Perusa::Movie *renditionMovieFromScreenAnnotation(const Perusa::ScreenAnnotation *annotation)
{
    if (!annotation || !annotation->action())
        return nullptr;
    if (annotation->action()->actionType() != Perusa::Action::KindRendition)
        return nullptr;
    // The cast relies on the kind checked above.
    return static_cast<const Perusa::RenditionAction *>(annotation->action())->movie();
}

void colorizeImage(QImage &image, const QColor &color, unsigned int opacity)
{
    // Fixes the layout at 32 bits a pixel, which reading scan lines as QRgb depends on. scanLine()
    // detaches, so other copies of the image keep their pixels.
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int red = color.red();
    const int green = color.green();
    const int blue = color.blue();
    // Capped while still unsigned, so that a huge value cannot turn negative as an int.
    const int alphaOpacity = int(qMin(opacity, 255u));
    const int height = image.height();
    const int width = image.width();
    for (int y = 0; y < height; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = line[x];
            // The icon is grey: its red is its intensity.
            const int h = qRed(pixel);
            int alpha = qAlpha(pixel);
            // Opaque pixels take the opacity directly and others are scaled: alpha 128 at opacity
            // 128 gives 64. At 255 a partial alpha stays as it is.
            if (alpha == 255)
                alpha = alphaOpacity;
            else if (opacity < 255)
                alpha = scaleBy255(alpha * alphaOpacity);
            // Intensity 255 gives the colour itself and 0 gives black; a red of 200 at intensity
            // 128 becomes 100.
            line[x] = qRgba(scaleBy255(red * h), scaleBy255(green * h), scaleBy255(blue * h), alpha);
        }
    }
}

}
