#ifndef SONIVO_MEDIANODE_H
#define SONIVO_MEDIANODE_H

namespace Sonivo
{

class MediaNode;
class MediaNodePrivate;
class Path;

Path createPath(MediaNode *source, MediaNode *sink);

/**
 * A front-end node of a media graph. The work is done by a back-end
 * object that the node's private part makes on demand and hands its
 * settings to; the node keeps them while it has none.
 */
class MediaNode
{
public:
    virtual ~MediaNode();
    // Whether the node has a back-end object (made now if it can be).
    bool isValid() const;

protected:
    explicit MediaNode(MediaNodePrivate &dd);
    MediaNodePrivate *const k_ptr;

private:
    friend Path createPath(MediaNode *source, MediaNode *sink);
    MediaNode(const MediaNode &) = delete;
    MediaNode &operator=(const MediaNode &) = delete;
};

}

#endif
