#ifndef GLINT_H
#define GLINT_H

// Image effects of the platform: small operations on whole images, done in
// place on the caller's image.

class QColor;
class QImage;

namespace Glint
{

// Two-colour rendering: every pixel's intensity is placed on the image's own
// darkest-to-lightest range, and the pixel takes the colour at that place on
// the line from foreground (darkest) to background (lightest). Alpha stays;
// an image of one intensity takes the place of that intensity on 0..255.
// Images of other formats than 32-bit RGB are converted to ARGB32 first.
void flatten(QImage &image, const QColor &foreground, const QColor &background);

}

#endif
