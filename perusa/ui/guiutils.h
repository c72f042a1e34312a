#ifndef GUIUTILS_H
#define GUIUTILS_H

// What the viewer's widgets share when they show annotations and embedded
// files: the texts of an annotation, stamp and note pictures, the icon
// loader for annotation icons, tinting of icons, saving an embedded file
// and the movie behind a screen annotation. Free functions over one
// process-wide holder of the icon loaders and the stamps picture.

#include <QPixmap>
#include <QSize>
#include <QString>

class QColor;
class QImage;
class QWidget;
class VIconLoader;

namespace Perusa
{
class Annotation;
class EmbeddedFile;
class Movie;
class ScreenAnnotation;
}

namespace GuiUtils
{

// The translated name of the annotation's kind; empty for kinds without one.
QString captionForAnnotation(const Perusa::Annotation *annotation);
// The author, or "Unknown" when the annotation names none.
QString authorForAnnotation(const Perusa::Annotation *annotation);
// The contents as HTML: special characters escaped, line feeds as "<br>".
QString contentsHtml(const Perusa::Annotation *annotation);
// The rich-text tool tip: the author in bold, then a rule and the contents
// when there are any.
QString prettyToolTip(const Perusa::Annotation *annotation);

// The picture of the stamp name from the shipped stamps file, at size (its
// own size when size is invalid); a name the file lacks is an icon of that
// name, at iconSize or, below 1, at the smaller side of size. Names are
// looked up in lower case and never read as paths.
QPixmap loadStamp(const QString &name, const QSize &size, int iconSize = 0);

// The icon loader for annotation icons: the last one added, or the
// platform's global one. Loaders are not owned; remove one before it dies.
VIconLoader *iconLoader();
void addIconLoader(VIconLoader *loader);
void removeIconLoader(VIconLoader *loader);

// Asks where to save the file and writes it there; failures are reported
// in an error box and leave no partial file behind.
void saveEmbeddedFile(Perusa::EmbeddedFile *file, QWidget *parent);

// The movie a screen annotation plays through its rendition action, or null.
// The movie stays the action's.
Perusa::Movie *renditionMovieFromScreenAnnotation(const Perusa::ScreenAnnotation *annotation);

// Tints a grey icon in place: the colour scaled by each pixel's intensity,
// the alpha scaled by opacity (0..255). The image ends premultiplied.
void colorizeImage(QImage &image, const QColor &color, unsigned int opacity = 255);

}

#endif
