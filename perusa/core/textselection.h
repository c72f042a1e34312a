#ifndef PERUSA_TEXTSELECTION_H
#define PERUSA_TEXTSELECTION_H

#include <QtGlobal>

namespace Perusa
{

class NormalizedPoint;
class TextSelectionPrivate;

// A text selection being dragged over a page: the press point and the
// current point in the unrotated page, read back in reading order. The view
// that runs the drag owns it.
class TextSelection
{
public:
    TextSelection(const NormalizedPoint &start, const NormalizedPoint &end);
    ~TextSelection();

    // Moves the current point.
    void end(const NormalizedPoint &point);

    // The fragment indexes at the two ends, kept for the caller; -1 until set.
    void itB(int pos);
    void itE(int pos);
    int itB() const;
    int itE() const;

    // 1 when the current point comes before the press point in reading order.
    int direction() const;
    NormalizedPoint start() const;
    NormalizedPoint end() const;

private:
    TextSelectionPrivate *const d;

    Q_DISABLE_COPY(TextSelection)
};

}

#endif
