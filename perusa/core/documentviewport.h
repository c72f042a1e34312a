#ifndef PERUSA_DOCUMENTVIEWPORT_H
#define PERUSA_DOCUMENTVIEWPORT_H

#include <QString>

namespace Perusa
{

// Where a view stands in a document: a page, optionally a normalized point
// on it and optionally a wish to fit the page. Its one-line text form goes
// into per-document data, bookmarks and URL fragments.
class DocumentViewport
{
public:
    // Where the view puts the position: at its middle or its top-left corner.
    enum Anchor {
        AnchorCentre = 1,
        AnchorTopLeft = 2,
    };

    explicit DocumentViewport(int number = -1);
    // Reads the text form; anything unreadable falls back as described
    // beside the reader in documentviewport.cpp.
    explicit DocumentViewport(const QString &text);

    QString toString() const;
    bool isValid() const;

    bool operator==(const DocumentViewport &other) const;
    bool operator!=(const DocumentViewport &other) const { return !(*this == other); }
    bool operator<(const DocumentViewport &other) const;

    int pageNumber;

    // A normalized point on the page (0 to 1 of its width and height); read
    // only while enabled.
    struct {
        bool enabled;
        double x;
        double y;
        Anchor anchor;
    } position;

    // Fit the page to the view's width and/or height; read only while enabled.
    struct {
        bool enabled;
        bool toWidth;
        bool toHeight;
    } fit;
};

}

#endif
