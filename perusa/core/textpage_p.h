#ifndef PERUSA_TEXTPAGE_P_H
#define PERUSA_TEXTPAGE_P_H

#include "area.h"
#include "textpage.h"

#include <QList>
#include <QMap>
#include <QStringView>

namespace Perusa
{

class PagePrivate;

// One stored fragment of a text page. Short texts, which is nearly all of
// them once the page is in reading order (one fragment per character), live
// inside the record; longer ones in an array of their own.
class TinyTextEntity
{
public:
    TinyTextEntity(QStringView text, const NormalizedRect &rect);
    ~TinyTextEntity();

    // A view over the stored text; copy it to keep it past the fragment.
    QStringView text() const { return QStringView(length > MaxInlineLength ? data : inlineText, length); }

    NormalizedRect area;

private:
    enum { MaxInlineLength = 4 };

    int length;
    union {
        char16_t inlineText[MaxInlineLength];
        char16_t *data;
    };

    Q_DISABLE_COPY(TinyTextEntity)
};

// Where the last match of one search lies: the fragments (positions in the
// fragment list) and the offsets in their texts of its first character and
// just past its last one.
struct SearchPoint {
    int it_begin = -1;
    int it_end = -1;
    int offset_begin = -1;
    int offset_end = -1;
};

typedef bool (*TextComparisonFunction)(QStringView from, QStringView to);

class TextPagePrivate
{
public:
    TextPagePrivate() = default;
    ~TextPagePrivate();

    static TextPagePrivate *get(TextPage *textPage);

    RegularAreaRect *findTextInternalForward(int searchID, const QString &query, TextComparisonFunction compare,
                                             int start, int startOffset, int end);
    RegularAreaRect *findTextInternalBackward(int searchID, const QString &query, TextComparisonFunction compare,
                                              int start, int endOffset, int end);
    // Remembers a match as the search's last one; its area.
    RegularAreaRect *recordMatch(int searchID, int begin, int beginOffset, int end, int endOffset);
    RegularAreaRect *searchPointToArea(const SearchPoint *sp) const;

    // Deletes the stored fragments and adopts the list. Remembered matches
    // point into the old list, so they are forgotten too.
    void setWordList(const QList<TinyTextEntity *> &list);

    // Rebuilds the fragment list in reading order: characters snapped to a
    // grid of the page, grouped into words, blocks cut along wide gaps, one
    // space between the words of a line.
    void correctTextOrder();

    // What the text page needs of its page; stand-ins without one.
    double pageWidth() const;
    double pageHeight() const;
    NormalizedRect pageBoundingBox() const;
    QTransform pageRotationMatrix() const;
    int pageTotalOrientation() const;

    QList<TinyTextEntity *> m_words;
    QMap<int, SearchPoint *> m_searchPoints;
    PagePrivate *m_page = nullptr;
};

}

#endif
