/*
 * Offers the visualization choice as a Qt property on a media node. The state sits in
 * VisualizationPrivate, reached through k_ptr; writing stores the description and forwards its
 * index, and reading may return what the back-end reports instead.
 */
#ifndef SONIVO_EXPERIMENTAL_VISUALIZATION_H
#define SONIVO_EXPERIMENTAL_VISUALIZATION_H

#include "medianode.h"
#include "videocapturedevice.h"

#include <QObject>

namespace Sonivo
{
namespace Experimental
{

class VisualizationPrivate;

// A node that renders a chosen visualization of the audio passing it.
class Visualization : public QObject, public Sonivo::MediaNode
{
    Q_OBJECT
    Q_PROPERTY(Sonivo::Experimental::VisualizationDescription visualization READ visualization WRITE setVisualization)
public:
    explicit Visualization(QObject *parent = nullptr);
    ~Visualization() override;

    VisualizationDescription visualization() const;
    void setVisualization(const VisualizationDescription &description);

private:
    Q_DECLARE_PRIVATE_D(k_ptr, Visualization)
};

}
}

#endif
