#ifndef ORVIK_RENDERER_H
#define ORVIK_RENDERER_H

// The painter of text lines, one per view and one for printing. It owns its
// own renderer settings, which answer unset values from the global ones.

class ZazodDocument;
class ZazodRendererConfig;
class ZazodView;

class ZazodRenderer
{
public:
    explicit ZazodRenderer(ZazodDocument *document, ZazodView *view = nullptr);
    ~ZazodRenderer();

    ZazodRendererConfig *config() const { return m_config; }
    ZazodDocument *doc() const { return m_doc; }
    ZazodView *view() const { return m_view; }

    // Re-reads what it paints with after its settings changed; counts the calls.
    void updateConfig() { ++m_configUpdates; }
    int configUpdates() const { return m_configUpdates; }

private:
    ZazodDocument *m_doc;
    ZazodView *m_view;
    ZazodRendererConfig *m_config;
    int m_configUpdates = 0;
};

#endif
