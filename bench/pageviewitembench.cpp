// One relayout's share of the page item work: every item of a long
// document sized and placed, with the form widgets over its page.

#include "benchmain.h"
#include "form.h"
#include "form_p.h"
#include "formwidgetiface.h"
#include "page.h"
#include "pageviewitem.h"

#include <QApplication>
#include <QWidget>

#include <memory>
#include <vector>

namespace
{

// Builds a long document's page items once, then times resizing and moving all of them. The form
// fields are stubs with an id, a rectangle and empty texts, just enough to attach a widget to
// each. Layout creates page, item, fields and widgets together, and the benchmark then touches
// only the items.
class FieldPrivate : public Perusa::FormFieldPrivate
{
public:
    FieldPrivate()
        : Perusa::FormFieldPrivate(Perusa::FormField::FormText)
    {
    }
    void setValue(const QString &) override { }
    QString value() const override { return QString(); }
};

class Field : public Perusa::FormField
{
public:
    Field(int id, const Perusa::NormalizedRect &rect)
        : Perusa::FormField(*new FieldPrivate)
        , m_id(id)
        , m_rect(rect)
    {
    }
    Perusa::NormalizedRect rect() const override { return m_rect; }
    int id() const override { return m_id; }
    QString name() const override { return QString(); }
    QString uiName() const override { return QString(); }

private:
    int m_id;
    Perusa::NormalizedRect m_rect;
};

// QWidget is the first base, so it is already constructed when the interface receives this.
class FieldWidget : public QWidget, public FormWidgetIface
{
public:
    FieldWidget(QWidget *parent, Perusa::FormField *field)
        : QWidget(parent)
        , FormWidgetIface(this, field)
    {
    }
};

// Pages, items and widgets of a document of many pages, built once.
struct Layout {
    // The parameter hides the member of the same name, hence this->pages in the loop.
    explicit Layout(int pages)
    {
        for (int n = 0; n < pages; ++n) {
            this->pages.emplace_back(new Perusa::Page(n, 612, 792, Perusa::Rotation0));
            auto *item = new PageViewItem(this->pages.back().get());
            for (int f = 0; f < 5; ++f) {
                const double top = 0.1 + 0.15 * f;
                // Ids are unique across the document, for example field 2 of page 3 is 17. The
                // five tops run from 0.1 to 0.7, so the fields do not overlap.
                fields.emplace_back(new Field(n * 5 + f, Perusa::NormalizedRect(0.1, top, 0.6, top + 0.05)));
                item->formWidgets().insert(fields.back()->id(), new FieldWidget(&viewport, fields.back().get()));
            }
            items.emplace_back(item);
        }
    }

    QWidget viewport;
    // Items hold raw pointers to pages and are declared after them, so they are destroyed first.
    std::vector<std::unique_ptr<Perusa::Page>> pages;
    std::vector<std::unique_ptr<Field>> fields;
    std::vector<std::unique_ptr<PageViewItem>> items;
};

void BM_relayoutItems(benchmark::State &state)
{
    // 10,000 pages with 50,000 widgets, built outside the timed loop and reused when the function
    // is called again.
    static Layout layout(10000);
    const Perusa::NormalizedRect crop(0.05, 0.05, 0.95, 0.95);
    int zoomStep = 0;
    for (auto _ : state) {
        // Alternate two zoom levels, so every call changes the sizes.
        const int width = zoomStep++ % 2 ? 600 : 900;
        // Multiplies before dividing to keep the ratio in integers: 900 gives 1164 and 600 gives
        // 776.
        const int height = width * 792 / 612;
        int y = 0;
        for (const auto &item : layout.items) {
            item->setWHZC(width, height, width / 612.0, crop);
            item->moveTo(10, y);
            y += height + 10;
        }
    }
    state.counters["items"] = double(layout.items.size());
    // Items times iterations over time, inverted, is the time per item: 5 ms per pass shows as 500
    // ns.
    state.counters["per item"] = benchmark::Counter(
        double(layout.items.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_relayoutItems)->Unit(benchmark::kMillisecond);

}

VEXA_BENCHMARK_MAIN(QApplication)
