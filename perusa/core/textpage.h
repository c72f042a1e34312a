#ifndef PERUSA_TEXTPAGE_H
#define PERUSA_TEXTPAGE_H

#include "textentity.h"

#include <QList>
#include <QString>

namespace Perusa
{

class NormalizedPoint;
class NormalizedRect;
class RegularAreaRect;
class TextPagePrivate;
class TextSelection;

// Where a text search starts.
enum SearchDirection : int {
    SearchFromTop = 0, // forward from the first fragment
    SearchFromBottom = 1, // backward from the last fragment
    SearchNextMatch = 2, // forward from the end of the search's last match
    SearchPreviousMatch = 3 // backward from the start of the search's last match
};

// The positioned text of one page, as fragments in normalized coordinates of
// the unrotated page. A back-end fills it; the page owns it once installed.
// Areas and entity lists handed out belong to the caller.
class TextPage
{
public:
    enum TextAreaInclusionBehaviour : int {
        IncludeOnAnyOverlap = 0, // a shape meets the fragment, edges included
        IncludeOnCentre = 1 // a shape holds the fragment's centre
    };

    TextPage();
    // Keeps the texts as given, skips empty ones, and deletes every entity.
    explicit TextPage(const TextEntity::List &words);
    ~TextPage();

    // Adds a fragment in Normalization Form KC; always takes the area, also
    // for an empty text, which adds nothing.
    void append(const QString &text, NormalizedRect *area);

    // A null area stands for the whole page.
    QString text(const RegularAreaRect *area = nullptr) const;
    QString text(const RegularAreaRect *area, TextAreaInclusionBehaviour b) const;
    TextEntity::List words(const RegularAreaRect *area, TextAreaInclusionBehaviour b) const;

    // The area of the word under the point and its text, or null over
    // nothing or over white space (word is then left alone).
    RegularAreaRect *wordAt(const NormalizedPoint &p, QString *word = nullptr) const;

    // The next match of query for the search searchID, in the page's current
    // rotation, or null. The search remembers its last match between calls.
    RegularAreaRect *findText(int searchID, const QString &query, SearchDirection direction,
                              Qt::CaseSensitivity caseSensitivity, const RegularAreaRect *area = nullptr);

    // The fragments a drag covers, in the page's current rotation; never null.
    RegularAreaRect *textArea(TextSelection *selection) const;

private:
    TextPagePrivate *const d;
    friend class TextPagePrivate;

    Q_DISABLE_COPY(TextPage)
};

}

#endif
