#ifndef SONIVO_PATH_H
#define SONIVO_PATH_H

namespace Sonivo
{

class MediaNode;

// A connection along which media flows from one node to another; valid
// when the back-end joined the nodes' back-end objects.
class Path
{
public:
    Path() = default;

    bool isValid() const { return m_valid; }
    MediaNode *source() const { return m_source; }
    MediaNode *sink() const { return m_sink; }

private:
    friend Path createPath(MediaNode *source, MediaNode *sink);

    MediaNode *m_source = nullptr;
    MediaNode *m_sink = nullptr;
    bool m_valid = false;
};

// Joins source to sink through the back-end; an invalid path when there is
// no back-end or it cannot join them.
Path createPath(MediaNode *source, MediaNode *sink);

}

#endif
