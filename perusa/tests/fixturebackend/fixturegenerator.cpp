/*
 * Acts as a document back-end whose documents are small text scripts, so that a test can dictate
 * what the viewer is told. FixtureDocument::parse turns the script into lists and maps; load then
 * checks for failure and password, sets the generator's features and builds the pages. Later calls
 * for pixmaps, text, fonts, metadata, printing or export read the same m_document until
 * doCloseDocument empties it. Many calls also add a line to an event log with its own mutex, which
 * events() returns. Derived generators add saving, configuration and loading from memory, and the
 * factory registers them under keywords.
 */
#include "fixturegenerator.h"

#include "action.h"
#include "annotationproxy.h"
#include "annotations.h"
#include "movie.h"
#include "pagetransition.h"
#include "area.h"
#include "documentinfo.h"
#include "documentsynopsis.h"
#include "embeddedfile.h"
#include "fileprinter.h"
#include "form.h"
#include "form_p.h"
#include "page.h"
#include "pixmaprequest.h"
#include "pixmaprequest_p.h"
#include "sourcereference.h"
#include "textpage.h"

#include "vaboutdata.h"
#include "vconfigdialog.h"
#include "vpluginfactory.h"
#include "vpluginloader.h"
#include "vexaversion.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QMutexLocker>
#include <QPainter>
#include <QPrinter>
#include <QPixmap>
#include <QThread>

#include <algorithm>

#ifndef FIXTURE_PROGRAM_NAME
// Only a default: a build that defines the macro itself puts another name into fixtureAboutData.
#define FIXTURE_PROGRAM_NAME "Perusa Fixture Back-end"
#endif

// ---- the format -------------------------------------------------------------

bool FixtureDocument::parse(const QByteArray &bytes)
{
    *this = FixtureDocument();
    const QList<QByteArray> lines = bytes.split('\n');
    // The first line only has to begin with the mark, so more text may follow it. Empty input
    // fails here too, and by then the old contents have already been reset.
    if (lines.isEmpty() || !lines.first().trimmed().startsWith("PERUSA-FIXTURE"))
        return false;
    // Starts after the mark line. A directive that is unknown or has too few arguments matches no
    // branch and is skipped without an error, so a misspelt line shows only as a missing effect.
    for (int i = 1; i < lines.size(); ++i) {
        const QString line = QString::fromUtf8(lines.at(i)).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QString directive = line.section(QLatin1Char(' '), 0, 0);
        const QString rest = line.section(QLatin1Char(' '), 1);
        // args drops empty parts while rest keeps every blank. Values that may contain blanks are
        // cut from rest by counting blanks, so the arguments before such a value must be separated
        // by exactly one blank.
        const QStringList args = rest.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (directive == QLatin1String("page") && args.size() >= 2) {
            pageSizes.append(QSizeF(args.at(0).toDouble(), args.at(1).toDouble()));
            // Sizes and colours are parallel lists indexed by page. Each branch that adds a page
            // must append to both, because print looks up the colour with the index it uses for
            // the size.
            pageColors.append(args.size() > 2 ? QColor(args.at(2)) : QColor(Qt::white));
        } else if (directive == QLatin1String("pages") && args.size() >= 3) {
            // "pages 3 595 842" adds three white pages of 595 by 842. A count that is zero,
            // negative or not a number adds none.
            for (int n = args.at(0).toInt(); n > 0; --n) {
                pageSizes.append(QSizeF(args.at(1).toDouble(), args.at(2).toDouble()));
                pageColors.append(QColor(Qt::white));
            }
        } else if (directive == QLatin1String("text") && args.size() >= 6) {
            FixtureText text;
            text.page = args.at(0).toInt();
            text.left = args.at(1).toDouble();
            text.top = args.at(2).toDouble();
            text.right = args.at(3).toDouble();
            text.bottom = args.at(4).toDouble();
            text.word = args.at(5);
            texts.append(text);
        } else if (directive == QLatin1String("font") && args.size() >= 2) {
            fonts[args.at(0).toInt()].append(rest.section(QLatin1Char(' '), 1));
        } else if (directive == QLatin1String("dest") && args.size() >= 2) {
            // The last word is the target and all words before it form the name: "dest chapter one
            // 5" stores "5" under "chapter one".
            destinations.insert(QStringList(args.mid(0, args.size() - 1)).join(QLatin1Char(' ')), args.last());
        } else if (directive == QLatin1String("export") && args.size() >= 2) {
            exports.append(qMakePair(args.first(), rest.section(QLatin1Char(' '), 1)));
        } else if (directive == QLatin1String("script")) {
            scripts.append(rest);
        } else if (directive == QLatin1String("feature") && !args.isEmpty()) {
            features.append(args.first());
        } else if (directive == QLatin1String("password")) {
            hasPassword = true;
            // Everything after the one space, blanks included.
            const QString raw = QString::fromUtf8(lines.at(i));
            // Works on the untrimmed line, since blanks at either end belong to the password. The
            // 9 is the eight letters of the directive plus one blank, so two blanks after it give
            // a password that starts with a blank. A carriage return from a CRLF file is not part
            // of it and is cut off below.
            password = raw.mid(raw.indexOf(QLatin1String("password")) + 9);
            if (password.endsWith(QLatin1Char('\r')))
                password.chop(1);
        } else if (directive == QLatin1String("fail")) {
            fails = true;
            // A bare "fail" leaves the keyword empty, which load takes as a failure for whichever
            // back-end opens the document. "fail save" fails only where m_keyword is "save".
            failKeyword = args.value(0);
        } else if (directive == QLatin1String("slow") && !args.isEmpty()) {
            slowMs = args.first().toInt();
        } else if (directive == QLatin1String("info") && args.size() >= 2) {
            info.append(qMakePair(args.first(), rest.section(QLatin1Char(' '), 1)));
        } else if (directive == QLatin1String("meta") && args.size() >= 2) {
            meta.insert(args.first(), rest.section(QLatin1Char(' '), 1));
        } else if (directive == QLatin1String("slowfonts") && !args.isEmpty()) {
            slowFontsMs = args.first().toInt();
        } else if (directive == QLatin1String("printerror") && !args.isEmpty()) {
            printError = args.first().toInt();
        } else if (directive == QLatin1String("sizeunit") && !args.isEmpty()) {
            sizeUnit = args.first().toInt();
        } else if (directive == QLatin1String("papersize") && args.size() >= 3) {
            PaperSize paper;
            paper.width = args.at(0).toDouble();
            paper.height = args.at(1).toDouble();
            paper.name = rest.section(QLatin1Char(' '), 2);
            paperSizes.append(paper);
        } else if (directive == QLatin1String("field") && args.size() >= 3) {
            Field field;
            field.page = args.at(0).toInt();
            field.kind = args.at(1);
            field.name = args.at(2);
            // Options run up to a lone "=", and what follows it is the value. In "field 0 text
            // city maxlen=5 = New York" the options are just "maxlen=5" and the text is "New
            // York". The "=" inside an option has no blanks around it, so it does not end the
            // list.
            for (int a = 3; a < args.size() && args.at(a) != QLatin1String("="); ++a)
                field.options.append(args.at(a));
            field.readOnly = field.hasOption(QStringLiteral("readonly"));
            const int equals = rest.indexOf(QLatin1String(" = "));
            if (equals >= 0)
                field.text = rest.mid(equals + 3);
            fields.append(field);
        } else if (directive == QLatin1String("embed") && args.size() >= 2) {
            Embedded file;
            file.name = args.at(0);
            file.size = args.at(1).toInt();
            // The name and size take the first two places, so the description may contain blanks.
            // The content itself is made up later from the size alone.
            file.description = rest.section(QLatin1Char(' '), 2);
            embedded.append(file);
        } else if (directive == QLatin1String("label") && args.size() >= 2) {
            labels.insert(args.at(0).toInt(), rest.section(QLatin1Char(' '), 1));
        } else if (directive == QLatin1String("orientation") && args.size() >= 2) {
            orientations.insert(args.at(0).toInt(), args.at(1).toInt());
        } else if (directive == QLatin1String("toc")) {
            // Set before the argument check, so that a bare "toc" gives a document with an empty
            // table of contents rather than none.
            hasToc = true;
            if (args.size() < 2)
                continue;
            // "toc 1 Intro | Viewport=3" becomes level 1, title "Intro" and the attribute Viewport
            // with value "3". The separator includes its blanks, so a bar without them stays part
            // of the text.
            const QStringList parts = rest.section(QLatin1Char(' '), 1).split(QLatin1String(" | "));
            TocEntry entry;
            entry.level = args.at(0).toInt();
            entry.title = parts.first().trimmed();
            for (int p = 1; p < parts.size(); ++p) {
                const int equals = parts.at(p).indexOf(QLatin1Char('='));
                // Parts without "=", or with nothing before it, are dropped. The name is trimmed
                // but the value is kept as written.
                if (equals > 0)
                    entry.attributes.append(qMakePair(parts.at(p).left(equals).trimmed(), parts.at(p).mid(equals + 1)));
            }
            toc.append(entry);
        } else if (directive == QLatin1String("tocdeep") && args.size() >= 2) {
            hasToc = true;
            tocDepth = args.at(0).toInt();
            tocDeepTitle = rest.section(QLatin1Char(' '), 1);
        } else if (directive == QLatin1String("duration") && args.size() >= 2) {
            durations.insert(args.at(0).toInt(), args.at(1).toDouble());
        } else if (directive == QLatin1String("transition") && args.size() >= 6) {
            Transition transition;
            transition.type = args.at(1).toInt();
            transition.duration = args.at(2).toInt();
            transition.alignment = args.at(3).toInt();
            transition.direction = args.at(4).toInt();
            transition.angle = args.at(5).toInt();
            transitions.insert(args.at(0).toInt(), transition);
        } else if (directive == QLatin1String("pageaction") && args.size() >= 3) {
            PageAction action;
            action.page = args.at(0).toInt();
            action.kind = args.at(1).toInt();
            action.command = args.at(2).toInt();
            pageActions.append(action);
        } else if ((directive == QLatin1String("link") && args.size() >= 6)
                   || (directive == QLatin1String("movie") && args.size() >= 5)) {
            // Links and movies share the page and the four edges. Only a link needs a sixth
            // argument, its target; for a movie the sixth is optional and counts only when it is
            // "autoplay".
            Area area;
            area.page = args.at(0).toInt();
            area.left = args.at(1).toDouble();
            area.top = args.at(2).toDouble();
            area.right = args.at(3).toDouble();
            area.bottom = args.at(4).toDouble();
            if (directive == QLatin1String("link")) {
                area.target = args.at(5).toInt();
                links.append(area);
            } else {
                area.autoPlay = args.value(5) == QLatin1String("autoplay");
                movies.append(area);
            }
        } else if (directive == QLatin1String("fontx") && args.size() >= 6) {
            Font font;
            font.type = args.at(1).toInt();
            font.embed = args.at(2).toInt();
            font.extractable = args.at(3) == QLatin1String("1");
            // A "-" holds the place of a missing file, since the name after it is found by its
            // position.
            font.file = args.at(4) == QLatin1String("-") ? QString() : args.at(4);
            font.name = rest.section(QLatin1Char(' '), 5);
            fullFonts[args.at(0).toInt()].append(font);
        }
    }
    return true;
}

// ---- form fields and embedded files -----------------------------------------

QString FixtureDocument::Field::option(const QString &key) const
{
    // The "=" is part of the prefix, so asking for "max" does not match "maxlen=5". The first
    // match wins, and a missing key gives an empty string, just like a key without a value.
    const QString prefix = key + QLatin1Char('=');
    for (const QString &entry : options) {
        if (entry.startsWith(prefix))
            return entry.mid(prefix.size());
    }
    return QString();
}

namespace
{

QList<int> intList(const QString &text)
{
    // "1,3" gives 1 and 3, and an empty text gives an empty list. A part that is no number becomes
    // 0 rather than being dropped.
    QList<int> list;
    for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        list.append(part.toInt());
    return list;
}

// What every fixture field answers from its directive.
template <class Base> class FixtureField : public Base
{
public:
    // The directive is copied into the field. Edits made through the form change this copy and
    // leave m_document as it was parsed.
    FixtureField(const FixtureDocument::Field &field, int id)
        : m_field(field)
        , m_id(id)
    {
    }

    Perusa::NormalizedRect rect() const override
    {
        // Expects "rect=left,top,right,bottom" as fractions of the page. Without exactly four
        // parts a fixed rectangle is used, so a test that does not care about position can leave
        // the option out.
        const QStringList r = m_field.option(QStringLiteral("rect")).split(QLatin1Char(','));
        if (r.size() != 4)
            return Perusa::NormalizedRect(0.1, 0.1, 0.5, 0.2);
        return Perusa::NormalizedRect(r.at(0).toDouble(), r.at(1).toDouble(), r.at(2).toDouble(), r.at(3).toDouble());
    }
    int id() const override { return m_id; }
    QString name() const override { return m_field.name; }
    QString uiName() const override { return m_field.name; }
    bool isReadOnly() const override { return m_field.readOnly; }
    bool isVisible() const override { return !m_field.hasOption(QStringLiteral("hidden")); }

protected:
    FixtureDocument::Field m_field;
    int m_id;
};

class FixtureTextField : public FixtureField<Perusa::FormFieldText>
{
public:
    using FixtureField::FixtureField;

    // "multiline" is tested first and so wins when a field also has "file".
    TextType textType() const override
    {
        if (m_field.hasOption(QStringLiteral("multiline")))
            return Multiline;
        if (m_field.hasOption(QStringLiteral("file")))
            return FileSelect;
        return Normal;
    }
    QString text() const override { return m_field.text; }
    void setText(const QString &text) override { m_field.text = text; }
    bool isPassword() const override { return m_field.hasOption(QStringLiteral("password")); }
    bool isRichText() const override { return m_field.hasOption(QStringLiteral("richtext")); }
    int maximumLength() const override
    {
        const QString limit = m_field.option(QStringLiteral("maxlen"));
        // -1 stands for no limit. "maxlen=0" is a limit of zero, which is why the test is for a
        // missing value and not for the number.
        return limit.isEmpty() ? -1 : limit.toInt();
    }
};

class FixtureButtonField : public FixtureField<Perusa::FormFieldButton>
{
public:
    // The starting state is read once from "state=1"; any other value, or none, means off. After
    // that only setState changes it.
    FixtureButtonField(const FixtureDocument::Field &field, int id, ButtonType type)
        : FixtureField(field, id)
        , m_type(type)
        , m_state(field.option(QStringLiteral("state")) == QLatin1String("1"))
    {
    }

    ButtonType buttonType() const override { return m_type; }
    QString caption() const override { return m_field.text; }
    bool state() const override { return m_state; }
    void setState(bool state) override { m_state = state; }
    // Passed on as written. The numbers have to match the ids from load, which count field
    // directives from 1 over the whole document and not per page.
    QList<int> siblings() const override { return intList(m_field.option(QStringLiteral("siblings"))); }

private:
    ButtonType m_type;
    bool m_state = false;
};

// The value after " = " holds the entries, while "current" and "edit" give the starting selection
// and typed text. These two are copied into members because the viewer changes them; the entries
// stay fixed.
class FixtureChoiceField : public FixtureField<Perusa::FormFieldChoice>
{
public:
    FixtureChoiceField(const FixtureDocument::Field &field, int id, ChoiceType type)
        : FixtureField(field, id)
        , m_type(type)
        , m_current(intList(field.option(QStringLiteral("current"))))
        , m_editChoice(field.option(QStringLiteral("edit")))
    {
    }

    ChoiceType choiceType() const override { return m_type; }
    // Empty parts are kept, so positions match the directive: "a,,c" has three choices and index 2
    // is "c". The numbers in "current" are used as such positions.
    QStringList choices() const override { return m_field.text.split(QLatin1Char(',')); }
    bool isEditable() const override { return m_field.hasOption(QStringLiteral("editable")); }
    bool multiSelect() const override { return m_field.hasOption(QStringLiteral("multi")); }
    QList<int> currentChoices() const override { return m_current; }
    void setCurrentChoices(const QList<int> &choices) override { m_current = choices; }
    QString editChoice() const override { return m_editChoice; }
    void setEditChoice(const QString &text) override
    {
        // Typed text takes the place of a selection, so the chosen indexes are cleared with it.
        // Otherwise the field would report both.
        m_editChoice = text;
        m_current.clear();
    }

private:
    ChoiceType m_type;
    QList<int> m_current;
    QString m_editChoice;
};

// A kind beyond the three the viewer edits, as signature fields are.
class FixtureSignaturePrivate : public Perusa::FormFieldPrivate
{
public:
    FixtureSignaturePrivate()
        : Perusa::FormFieldPrivate(Perusa::FormField::FieldType(3))
    {
    }

    // Has no value to keep: writes are ignored and reads give an empty string.
    void setValue(const QString &) override { }
    QString value() const override { return QString(); }
};

// FixtureField needs a default-constructible base; a signature field's
// private part is its own.
class FixtureSignatureBase : public Perusa::FormField
{
public:
    FixtureSignatureBase()
        : Perusa::FormField(*new FixtureSignaturePrivate)
    {
    }
};

using FixtureSignatureField = FixtureField<FixtureSignatureBase>;

// Returns a new field that the caller takes over, or null for a kind not listed here. load leaves
// a null out, so an unknown kind gives no field but still uses up its id.
Perusa::FormField *makeField(const FixtureDocument::Field &field, int id)
{
    if (field.kind == QLatin1String("text"))
        return new FixtureTextField(field, id);
    if (field.kind == QLatin1String("push"))
        return new FixtureButtonField(field, id, Perusa::FormFieldButton::Push);
    if (field.kind == QLatin1String("check"))
        return new FixtureButtonField(field, id, Perusa::FormFieldButton::CheckBox);
    if (field.kind == QLatin1String("radio"))
        return new FixtureButtonField(field, id, Perusa::FormFieldButton::Radio);
    if (field.kind == QLatin1String("combo"))
        return new FixtureChoiceField(field, id, Perusa::FormFieldChoice::ComboBox);
    if (field.kind == QLatin1String("list"))
        return new FixtureChoiceField(field, id, Perusa::FormFieldChoice::ListBox);
    if (field.kind == QLatin1String("signature"))
        return new FixtureSignatureField(field, id);
    return nullptr;
}

class FixtureEmbeddedFile : public Perusa::EmbeddedFile
{
public:
    explicit FixtureEmbeddedFile(const FixtureDocument::Embedded &file)
        : m_file(file)
    {
    }

    QString name() const override { return m_file.name; }
    QString description() const override { return m_file.description; }
    // Made up on each call: a size of 4 gives "xxxx". The length therefore agrees with size()
    // without storing any content.
    QByteArray data() const override { return QByteArray(m_file.size, 'x'); }
    int size() const override { return m_file.size; }
    // Fixed times in UTC, so the answer does not depend on the run or on the machine's time zone.
    QDateTime modificationDate() const override { return QDateTime(QDate(2021, 6, 7), QTime(8, 9), Qt::UTC); }
    QDateTime creationDate() const override { return QDateTime(QDate(2020, 1, 2), QTime(3, 4), Qt::UTC); }

private:
    FixtureDocument::Embedded m_file;
};

}

// ---- FixtureGenerator -------------------------------------------------------

FixtureGenerator::FixtureGenerator(QObject *parent, const QVariantList &args)
    : Perusa::Generator(parent, args)
{
    // Tests count how often the loader made a back-end.
    if (QCoreApplication *app = QCoreApplication::instance())
        app->setProperty("perusaFixtureCreated", app->property("perusaFixtureCreated").toInt() + 1);
}

FixtureGenerator::~FixtureGenerator()
{
    // Frees the files of a document that was never closed. After doCloseDocument the list is empty
    // and this does nothing.
    qDeleteAll(m_embeddedFiles);
}

const Perusa::DocumentInfo *FixtureGenerator::generateDocumentInfo()
{
    // Without an "info" directive the answer is null, which differs from an object with no
    // entries.
    if (m_document.info.isEmpty())
        return nullptr;
    // Built anew on each call and owned by the generator. The object from an earlier call goes
    // away here, so callers must not keep its pointer across calls.
    m_info.reset(new Perusa::DocumentInfo);
    for (const auto &entry : qAsConst(m_document.info))
        m_info->set(entry.first, entry.second, entry.first);
    return m_info.data();
}

const Perusa::DocumentSynopsis *FixtureGenerator::generateDocumentSynopsis()
{
    if (!m_document.hasToc)
        return nullptr;
    // Unlike the document information, the tree is built once and kept until doCloseDocument
    // resets it, so repeated calls return the same pointer.
    if (m_synopsis)
        return m_synopsis.data();
    m_synopsis.reset(new Perusa::DocumentSynopsis);
    // The last entry of each level, where the next deeper one goes.
    QList<QDomNode> lastOfLevel;
    // Index n holds the node that takes entries of level n, and the document itself takes level 0.
    // A QDomNode is a handle to a shared node, so appending through this list changes the real
    // tree.
    lastOfLevel.append(*m_synopsis);
    for (const FixtureDocument::TocEntry &entry : qAsConst(m_document.toc)) {
        // An entry can go at most one level below the one before it. If the first entry has level
        // 5, the list has size 1 and the entry lands at level 0; negative levels also become 0.
        const int level = qBound(0, entry.level, lastOfLevel.size() - 1);
        QDomElement element = m_synopsis->createElement(entry.title);
        for (const auto &attribute : entry.attributes)
            element.setAttribute(attribute.first, attribute.second);
        lastOfLevel[level].appendChild(element);
        // Forgets the deeper levels of the previous branch. For the levels 0, 1, 0, 1 the list is
        // cut back to the document at the third entry, so the fourth goes below the third and not
        // below the first.
        lastOfLevel = lastOfLevel.mid(0, level + 1);
        lastOfLevel.append(element);
    }
    if (m_document.tocDepth > 0) {
        // Built from the inside out: appending below a long chain checks
        // every ancestor of the chain, appending a chain does not.
        QDomElement inner;
        // With depth 3 and title "T", "T 3" is made first, then "T 2" around it, then "T 1" around
        // both. In the first round inner is still null and there is nothing to append.
        for (int n = m_document.tocDepth; n >= 1; --n) {
            QDomElement element = m_synopsis->createElement(
                QStringLiteral("%1 %2").arg(m_document.tocDeepTitle).arg(n));
            // Spreads the targets over the pages: with two pages, entries 1, 2 and 3 get 1, 0 and
            // 1. The lower bound of 1 avoids a division by zero in a document without pages.
            element.setAttribute(QStringLiteral("Viewport"), QString::number(n % qMax(1, m_document.pageSizes.size())));
            if (!inner.isNull())
                element.appendChild(inner);
            inner = element;
        }
        // The finished chain hangs at the top level, after the entries from "toc" directives.
        m_synopsis->appendChild(inner);
    }
    return m_synopsis.data();
}

const QList<Perusa::EmbeddedFile *> *FixtureGenerator::embeddedFiles() const
{
    // Gives null rather than an empty list when nothing is embedded. The list and its files stay
    // with the generator and are gone after doCloseDocument.
    return m_document.embedded.isEmpty() ? nullptr : &m_embeddedFiles;
}

bool FixtureGenerator::print(QPrinter &printer)
{
    const int pageCount = m_document.pageSizes.size();
    // Page numbers count from 1 here, hence the + 1 on the current page. The lookups further down
    // subtract 1 again.
    QList<int> pages = Perusa::FilePrinter::pageList(printer, pageCount, document()->currentPage() + 1,
                                                     document()->bookmarkedPageList());
    // Numbers outside the document must go before the page lists are indexed. For a document of 3
    // pages, a range of 2 to 5 leaves 2 and 3.
    pages.erase(
        std::remove_if(pages.begin(), pages.end(), [pageCount](int page) { return page < 1 || page > pageCount; }),
        pages.end());
    QStringList numbers;
    for (int page : pages)
        numbers.append(QString::number(page));
    // Logged before any refusal, so a test can see what was asked for even when printing fails.
    // For pages 1 and 3 the last part reads "1,3".
    log(QStringLiteral("print %1|%2|%3")
            .arg(printer.docName())
            .arg(int(printer.orientation()))
            .arg(numbers.join(QLatin1Char(','))));
    if (m_document.features.contains(QLatin1String("printfails")))
        return false;

    if (hasFeature(PrintsPostScript)) {
        // What a PostScript back-end hands on: a document of the printed pages.
        QFile file(printer.outputFileName());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        // The output is in the format that parse reads, so a test can open the printed result and
        // check its pages. Only size and colour are carried over; the colour is written as a name
        // such as "#ff0000", which QColor can read back.
        QByteArray bytes("PERUSA-FIXTURE\n");
        for (int page : pages) {
            const QSizeF size = m_document.pageSizes.at(page - 1);
            bytes += QStringLiteral("page %1 %2 %3\n")
                         .arg(size.width())
                         .arg(size.height())
                         .arg(m_document.pageColors.at(page - 1).name())
                         .toUtf8();
        }
        // A short write counts as failure. The flush brings out errors that buffering would
        // otherwise hide until the file is closed.
        return file.write(bytes) == bytes.size() && file.flush();
    }

    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    for (int i = 0; i < pages.size(); ++i) {
        // Beginning to paint has already started the first page, so a new one is needed only from
        // the second on. Calling it each time would put a blank page in front.
        if (i > 0)
            printer.newPage();
        const QRect area = painter.viewport();
        painter.fillRect(area, m_document.pageColors.at(pages.at(i) - 1));
        painter.drawText(area, Qt::AlignCenter, QStringLiteral("Page %1").arg(pages.at(i)));
    }
    return painter.end();
}

Perusa::ExportFormat::List FixtureGenerator::exportFormats() const
{
    return m_exportFormats;
}

bool FixtureGenerator::exportTo(const QString &fileName, const Perusa::ExportFormat &format)
{
    // A format may come without a mime type, in which case the name is left empty instead of
    // following a null pointer.
    const QString mime = format.mimeType() ? format.mimeType()->name() : QString();
    log(QStringLiteral("export %1 %2").arg(mime, fileName));
    // Checked before the file is opened, because opening truncates it. A refused export thus
    // leaves an existing target as it was.
    if (m_document.features.contains(QLatin1String("exportfails")))
        return false;
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // The result is the mime name on the first line and then one word per line in directive order,
    // whatever the format. A test can tell from it both which format was chosen and which text was
    // exported.
    QByteArray bytes = mime.toUtf8() + '\n';
    for (const FixtureText &text : m_document.texts)
        bytes += text.word.toUtf8() + '\n';
    return file.write(bytes) == bytes.size() && file.flush();
}

Perusa::Generator::PrintError FixtureGenerator::printError() const
{
    // A negative number means that the script sets no error, so the base class answers. Zero and
    // above are cast to the enum as they are, so the directive has to use its numeric values.
    if (m_document.printError < 0)
        return Perusa::Generator::printError();
    return Perusa::Generator::PrintError(m_document.printError);
}

void FixtureGenerator::log(const QString &event) const
{
    // Events can come from a rendering thread as well as from the caller's, so the list is only
    // touched under this lock. It is separate from userMutex, which lets image and textPage use
    // each without holding up the other.
    QMutexLocker lock(&m_logMutex);
    m_events.append(event);
}

QStringList FixtureGenerator::events() const
{
    QMutexLocker lock(&m_logMutex);
    // The copy is taken while the lock is held, so the caller gets a fixed state that later events
    // do not change.
    return m_events;
}

void FixtureGenerator::clearEvents()
{
    QMutexLocker lock(&m_logMutex);
    m_events.clear();
}

QString FixtureGenerator::keyword() const
{
    return m_keyword;
}

Perusa::Document::OpenResult FixtureGenerator::load(const QByteArray &bytes, const QString &origin,
                                                    QVector<Perusa::Page *> &pagesVector, const QString &password)
{
    // Both lines are written before anything is checked, so failed attempts are on record too,
    // along with the password tried.
    log(QStringLiteral("load ") + origin);
    log(QStringLiteral("password ") + password);
    // Kept unparsed because FixtureSaveGenerator::save writes these bytes out again.
    m_loadedBytes = bytes;
    const bool parsed = m_document.parse(bytes);
    m_textsByPage.clear();
    // Holds positions in texts, grouped by page, so textPage need not search all words for each
    // page. It has to be rebuilt whenever texts changes.
    for (int i = 0; i < m_document.texts.size(); ++i)
        m_textsByPage[m_document.texts.at(i).page].append(i);
    if (!parsed)
        return Perusa::Document::OpenError;
    // Comes before the password check, so a document with both directives reports an error and
    // never asks for a password.
    if (m_document.fails && (m_document.failKeyword.isEmpty() || m_document.failKeyword == m_keyword))
        return Perusa::Document::OpenError;
    // The same answer is given for a missing and for a wrong password. No page has been made yet,
    // so a second attempt starts afresh.
    if (m_document.hasPassword && password != m_document.password)
        return Perusa::Document::OpenNeedsPassword;

    // Each feature is set to true or false and not merely switched on. Otherwise a feature of the
    // previous document would still hold for the next one opened with this generator.
    setFeature(RendersInThread, m_document.features.contains(QLatin1String("threaded")));
    setFeature(ExtractsText, m_document.features.contains(QLatin1String("text")));
    setFeature(ListsFonts, m_document.features.contains(QLatin1String("fonts")));
    setFeature(ChangesPageSize, m_document.features.contains(QLatin1String("pagesizes")));
    setFeature(RendersTiles, m_document.features.contains(QLatin1String("tiles")));
    setFeature(PrintsNatively, m_document.features.contains(QLatin1String("print")));
    setFeature(PrintsPostScript, m_document.features.contains(QLatin1String("psprint")));
    setFeature(PrintsToFile, m_document.features.contains(QLatin1String("printtofile")));
    m_exportFormats.clear();
    // The directive gives the mime name first and the description second, while the format takes
    // them the other way round.
    for (const auto &entry : m_document.exports)
        m_exportFormats.append(Perusa::ExportFormat(entry.second, VMimeType::mimeType(entry.first)));

    pagesVector.resize(m_document.pageSizes.size());
    for (int i = 0; i < m_document.pageSizes.size(); ++i) {
        const QSizeF size = m_document.pageSizes.at(i);
        // Keeps the lowest two bits, so every number maps to one of four rotations: 5 becomes 1. A
        // page without the directive gets 0.
        const auto orientation = Perusa::Rotation(m_document.orientations.value(i) & 3);
        pagesVector[i] = new Perusa::Page(uint(i), size.width(), size.height(), orientation);
        if (m_document.labels.contains(i))
            pagesVector[i]->setLabel(m_document.labels.value(i));
        QLinkedList<Perusa::FormField *> fields;
        for (int f = 0; f < m_document.fields.size(); ++f) {
            if (m_document.fields.at(f).page != i)
                continue;
            // The id is the position among all field directives, counted from 1. With fields on
            // pages 0, 1 and 0, page 0 gets the ids 1 and 3, so ids are unique across the
            // document.
            if (Perusa::FormField *field = makeField(m_document.fields.at(f), f + 1))
                fields.append(field);
        }
        if (!fields.isEmpty())
            pagesVector[i]->setFormFields(fields);
        addPresentationObjects(pagesVector[i]);
    }
    // Appends to the list, so doCloseDocument has to run between two successful loads, or the
    // files of the first would be listed again.
    for (const FixtureDocument::Embedded &file : qAsConst(m_document.embedded))
        m_embeddedFiles.append(new FixtureEmbeddedFile(file));
    return Perusa::Document::OpenSuccess;
}

// Adds what a presentation uses: duration, transition, page actions, links and movies. Called from
// load for each new page, and it relies on page->number() being the index that the directives use.
void FixtureGenerator::addPresentationObjects(Perusa::Page *page) const
{
    const int number = page->number();
    if (m_document.durations.contains(number))
        page->setDuration(m_document.durations.value(number));
    if (m_document.transitions.contains(number)) {
        // value() returns a copy, and binding it to a const reference keeps that copy alive to the
        // end of the block.
        const FixtureDocument::Transition &entry = m_document.transitions.value(number);
        auto *transition = new Perusa::PageTransition(Perusa::PageTransition::Type(entry.type));
        transition->setDuration(entry.duration);
        transition->setAlignment(Perusa::PageTransition::Alignment(entry.alignment));
        transition->setDirection(Perusa::PageTransition::Direction(entry.direction));
        transition->setAngle(entry.angle);
        page->setTransition(transition);
    }
    for (const FixtureDocument::PageAction &action : m_document.pageActions) {
        if (action.page == number)
            page->setPageAction(Perusa::Page::PageAction(action.kind),
                                new Perusa::DocumentAction(Perusa::DocumentAction::DocumentActionType(action.command)));
    }
    // Links are collected first because the page takes its rectangles as one list. A page without
    // links is left alone.
    QLinkedList<Perusa::ObjectRect *> rects;
    for (const FixtureDocument::Area &link : m_document.links) {
        if (link.page == number)
            rects.append(
                new Perusa::ObjectRect(link.left, link.top, link.right, link.bottom, false, Perusa::ObjectRect::Action,
                                       new Perusa::GotoAction(QString(), Perusa::DocumentViewport(link.target))));
    }
    if (!rects.isEmpty())
        page->setObjectRects(rects);
    for (const FixtureDocument::Area &area : m_document.movies) {
        if (area.page != number)
            continue;
        // The file name is the same for each movie; only the area and the autoplay flag come from
        // the script.
        auto *movie = new Perusa::Movie(QStringLiteral("clip.mpg"));
        movie->setAutoPlay(area.autoPlay);
        auto *annotation = new Perusa::MovieAnnotation;
        annotation->setMovie(movie);
        annotation->setBoundingRectangle(Perusa::NormalizedRect(area.left, area.top, area.right, area.bottom));
        page->addAnnotation(annotation);
    }
}

Perusa::Document::OpenResult FixtureGenerator::loadDocumentWithPassword(const QString &fileName,
                                                                        QVector<Perusa::Page *> &pagesVector,
                                                                        const QString &password)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        // load is not reached on this path, so its event is written here. There is no password
        // event then, which tells an unreadable file from one with bad content.
        log(QStringLiteral("load ") + fileName);
        return Perusa::Document::OpenError;
    }
    return load(file.readAll(), fileName, pagesVector, password);
}

Perusa::Document::OpenResult FixtureGenerator::loadDocumentFromDataWithPassword(const QByteArray &fileData,
                                                                                QVector<Perusa::Page *> &pagesVector,
                                                                                const QString &password)
{
    return load(fileData, QStringLiteral("<memory %1 bytes>").arg(fileData.size()), pagesVector, password);
}

// Drops what belongs to the document, including the cached synopsis, which would otherwise be
// served for the next one. The event log is kept, so a test can still read it after closing.
bool FixtureGenerator::doCloseDocument()
{
    log(QStringLiteral("close"));
    m_document = FixtureDocument();
    qDeleteAll(m_embeddedFiles);
    m_embeddedFiles.clear();
    m_exportFormats.clear();
    m_info.reset();
    m_synopsis.reset();
    return true;
}

bool FixtureGenerator::canGeneratePixmap() const
{
    // Plays a busy back-end for a set number of calls: with 2, the next two calls answer false and
    // log "busy", and the third goes on to the checks below.
    if (m_busyAnswers > 0) {
        --m_busyAnswers;
        log(QStringLiteral("busy"));
        return false;
    }
    // The condition covers everything before the question mark. While requests are being held, one
    // waiting request is enough to refuse more; in all other cases the base class decides.
    return !m_holdRequests || m_held.isEmpty() ? Perusa::Generator::canGeneratePixmap() : false;
}

// Logs the request in full before deciding what to do with it, for example "request 0 100x200 prio
// 1 obs 5f3a async". The observer appears as its address in hex, so a test can match it with its
// own pointer.
void FixtureGenerator::generatePixmap(Perusa::PixmapRequest *request)
{
    QString event = QStringLiteral("request %1 %2x%3 prio %4 obs %5")
                        .arg(request->pageNumber())
                        .arg(request->width())
                        .arg(request->height())
                        .arg(request->priority())
                        .arg(QString::number(quintptr(request->observer()), 16));
    if (request->asynchronous())
        event += QStringLiteral(" async");
    if (request->preload())
        event += QStringLiteral(" preload");
    if (Perusa::PixmapRequestPrivate::get(request)->mForce)
        event += QStringLiteral(" force");
    if (request->isTile()) {
        const Perusa::NormalizedRect &rect = request->normalizedRect();
        event += QStringLiteral(" tile %1 %2 %3 %4").arg(rect.left).arg(rect.top).arg(rect.right).arg(rect.bottom);
    }
    log(event);
    // A held request does not reach the base class and stays open until completeHeld finishes it.
    if (m_holdRequests) {
        m_held.append(request);
        return;
    }
    Perusa::Generator::generatePixmap(request);
}

int FixtureGenerator::completeHeld()
{
    // The list is copied and emptied first. Should a new request arrive while one is reported as
    // done, it goes into the empty list and waits for the next call, without disturbing this loop
    // or its count.
    const QList<Perusa::PixmapRequest *> held = m_held;
    m_held.clear();
    for (Perusa::PixmapRequest *request : held) {
        const QImage img = image(request);
        // Makes a QPixmap, which Qt ties to the GUI thread, so completeHeld has to be called
        // there. The pixmap must be in place before the request is reported as done, and the
        // request is not used after that.
        request->page()->setPixmap(request->observer(), new QPixmap(QPixmap::fromImage(img)),
                                   request->normalizedRect());
        signalPixmapRequestDone(request);
    }
    return held.size();
}

QImage FixtureGenerator::image(Perusa::PixmapRequest *request)
{
    // A tile is its part of the page at the page's size.
    const QSize size = request->isTile()
                           ? request->normalizedRect().geometry(request->width(), request->height()).size()
                           : QSize(request->width(), request->height());
    log(QStringLiteral("render %1 %2x%3").arg(request->pageNumber()).arg(size.width()).arg(size.height()));
    int slow;
    QColor color;
    {
        // Held only to copy the two values. The wait below runs without the lock, so a slow page
        // does not block others that need the document.
        QMutexLocker lock(userMutex());
        slow = m_document.slowMs;
        color = m_document.pageColors.value(request->pageNumber(), QColor(Qt::white));
    }
    // The wait lies between the "render" and "rendered" events, so the log shows what else
    // happened while a page was being drawn.
    if (slow > 0)
        QThread::msleep(ulong(slow));
    // An image with a zero side would be null in Qt, so each side is at least one pixel.
    QImage img(qMax(1, size.width()), qMax(1, size.height()), QImage::Format_ARGB32);
    img.fill(color);
    log(QStringLiteral("rendered %1").arg(request->pageNumber()));
    return img;
}

Perusa::TextPage *FixtureGenerator::textPage(Perusa::Page *page)
{
    log(QStringLiteral("text %1").arg(page->number()));
    auto *text = new Perusa::TextPage;
    QMutexLocker lock(userMutex());
    // A page without words finds an empty list here, and the caller gets an empty text page
    // instead of null. Words keep the order of their directives.
    for (int index : m_textsByPage.value(page->number())) {
        const FixtureText &word = m_document.texts.at(index);
        text->append(word.word, new Perusa::NormalizedRect(word.left, word.top, word.right, word.bottom));
    }
    return text;
}

QList<Perusa::FontInfo> FixtureGenerator::fontsForPage(int page)
{
    log(QStringLiteral("fonts %1").arg(page));
    // The "done" event is written only when there is a delay, so scripts without "slowfonts" log
    // one line per page.
    if (m_document.slowFontsMs > 0) {
        QThread::msleep(ulong(m_document.slowFontsMs));
        log(QStringLiteral("fonts %1 done").arg(page));
    }
    QList<Perusa::FontInfo> list;
    // Fonts from "font" carry a name and nothing else. Those from "fontx", with type, embedding
    // and file, follow them in the list.
    for (const QString &name : m_document.fonts.value(page)) {
        Perusa::FontInfo font;
        font.setName(name);
        list.append(font);
    }
    for (const FixtureDocument::Font &entry : m_document.fullFonts.value(page)) {
        Perusa::FontInfo font;
        font.setName(entry.name);
        font.setType(Perusa::FontInfo::FontType(entry.type));
        font.setEmbedType(Perusa::FontInfo::EmbedType(entry.embed));
        font.setCanBeExtracted(entry.extractable);
        font.setFile(entry.file);
        list.append(font);
    }
    return list;
}

// Derives the data from the name, so a font called "Serif" gives "font:Serif" and a test can tell
// whose data it received.
void FixtureGenerator::requestFontData(const Perusa::FontInfo &font, QByteArray *data)
{
    *data = "font:" + font.name().toUtf8();
}

QVariant FixtureGenerator::metaData(const QString &key, const QVariant &option) const
{
    // This key and "DocumentTitle" are answered before the "meta" entries, so a "meta" directive
    // cannot override them. An unknown destination gives an invalid variant, not an empty string.
    if (key == QLatin1String("NamedViewport")) {
        auto it = m_document.destinations.constFind(option.toString());
        return it == m_document.destinations.constEnd() ? QVariant() : QVariant(it.value());
    }
    // The "info title" entry doubles as the document's own title.
    if (key == QLatin1String("DocumentTitle")) {
        for (const auto &entry : m_document.info) {
            if (entry.first == QLatin1String("title"))
                return entry.second;
        }
        return QVariant();
    }
    // Keys given with "meta": "true" and "false" answer as booleans.
    const auto metaEntry = m_document.meta.constFind(key);
    // Comes before the scripts, so a "meta DocumentScripts" entry takes their place. Only the
    // exact words "true" and "false" turn into booleans; "1" stays a string. Keys found nowhere go
    // to the base class.
    if (metaEntry != m_document.meta.constEnd()) {
        if (metaEntry.value() == QLatin1String("true") || metaEntry.value() == QLatin1String("false"))
            return metaEntry.value() == QLatin1String("true");
        return metaEntry.value();
    }
    if (key == QLatin1String("DocumentScripts") && option.toString() == QLatin1String("JavaScript"))
        return m_document.scripts;
    return Perusa::Generator::metaData(key, option);
}

Perusa::Generator::PageSizeMetric FixtureGenerator::pagesSizeMetric() const
{
    // The number from "sizeunit" is cast without a check, so the script has to use the enum's own
    // values.
    return PageSizeMetric(m_document.sizeUnit);
}

Perusa::PageSize::List FixtureGenerator::pageSizes() const
{
    Perusa::PageSize::List list;
    for (const FixtureDocument::PaperSize &paper : m_document.paperSizes)
        list.append(Perusa::PageSize(paper.width, paper.height, paper.name));
    return list;
}

void FixtureGenerator::pageSizeChanged(const Perusa::PageSize &pageSize, const Perusa::PageSize &oldPageSize)
{
    // The two names are filled in by a single call, so a percent sign in the first is not taken
    // for a place marker. The first change after the default logs "-" as the old name if that size
    // is null.
    log(QStringLiteral("pagesize %1 %2")
            .arg(pageSize.name(), oldPageSize.isNull() ? QStringLiteral("-") : oldPageSize.name()));
}

void FixtureGenerator::rotationChanged(Perusa::Rotation orientation, Perusa::Rotation oldOrientation)
{
    log(QStringLiteral("rotation %1 %2").arg(int(orientation)).arg(int(oldOrientation)));
}

// ---- FixtureSaveGenerator ---------------------------------------------------

namespace
{

// Handles what the document's features do not switch off
// ("feature proxy-noadd", "proxy-nomodify", "proxy-noremove") and logs
// "proxy added <page>", "proxy modified <page> <appearance>" and
// "proxy removed <page>" with the annotation's unique name.
class FixtureAnnotationProxy : public Perusa::AnnotationProxy
{
public:
    explicit FixtureAnnotationProxy(const FixtureGenerator *generator)
        : m_generator(generator)
    {
    }

    bool canHandle(Capability capability) const override
    {
        // Indexed by the enum's value, so the order here must follow Capability: add, modify,
        // remove. A further capability would need its own entry.
        static const char *const off[] = {"proxy-noadd", "proxy-nomodify", "proxy-noremove"};
        return !m_generator->hasDocumentFeature(QLatin1String(off[capability]));
    }
    void annotationAdded(Perusa::Annotation *annotation, int page) override
    {
        m_generator->logEvent(QStringLiteral("proxy added %1 %2").arg(page).arg(annotation->uniqueName()));
    }
    void annotationModified(Perusa::Annotation *annotation, int page, bool appearanceChanged) override
    {
        m_generator->logEvent(QStringLiteral("proxy modified %1 %2 %3")
                                  .arg(page)
                                  .arg(int(appearanceChanged))
                                  .arg(annotation->uniqueName()));
    }
    void annotationRemoved(Perusa::Annotation *annotation, int page) override
    {
        m_generator->logEvent(QStringLiteral("proxy removed %1 %2").arg(page).arg(annotation->uniqueName()));
    }

private:
    // Not owned. The generator owns the proxy and deletes it in its destructor, so the pointer is
    // valid for as long as the proxy lives.
    const FixtureGenerator *m_generator;
};

}

FixtureSaveGenerator::FixtureSaveGenerator(QObject *parent, const QVariantList &args)
    : FixtureGenerator(parent, args)
{
    // Matches the keyword under which the factory registers this class, so that "fail save" in a
    // script hits this back-end and no other. The other derived generators do the same.
    m_keyword = QStringLiteral("save");
}

FixtureSaveGenerator::~FixtureSaveGenerator()
{
    // Still null if no document asked for a proxy, and deleting null does nothing.
    delete m_proxy;
}

bool FixtureSaveGenerator::supportsOption(SaveOption option) const
{
    return option == SaveChanges;
}

bool FixtureSaveGenerator::save(const QString &fileName, SaveOptions options, QString *errorText)
{
    log(QStringLiteral("save %1 %2").arg(fileName).arg(int(options)));
    if (fileName.endsWith(QLatin1String(".fail")) || m_document.features.contains(QLatin1String("savefails"))) {
        // The caller may pass null when it does not want the message, so each write to it is
        // guarded.
        if (errorText)
            *errorText = QStringLiteral("fixture refuses");
        return false;
    }
    // With its own annotation store the back-end writes the document anew,
    // marked so that tests can tell the copy from the original.
    if (annotationProxy()) {
        // The added text starts with "#", which parse skips as a comment. For a document that ends
        // with a newline the copy therefore opens just like the original.
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly) || file.write(m_loadedBytes + "# saved with changes\n") < 0) {
            if (errorText)
                *errorText = file.errorString();
            return false;
        }
    }
    // Without the "proxy" feature this is reached with no file written; the call is only logged.
    return true;
}

Perusa::AnnotationProxy *FixtureSaveGenerator::annotationProxy() const
{
    // Asked anew on each call, so the answer follows the open document even when a proxy from an
    // earlier one still exists.
    if (!m_document.features.contains(QLatin1String("proxy")))
        return nullptr;
    // Made on first use and then kept, so all callers share one proxy. It need not be replaced for
    // a new document, since canHandle looks up the features each time.
    if (!m_proxy)
        m_proxy = new FixtureAnnotationProxy(this);
    return m_proxy;
}

QWidget *FixtureSaveGenerator::printConfigurationWidget() const
{
    // A new label without a parent on each call; the generator keeps no pointer to it.
    return new QLabel(QStringLiteral("Fixture print options"));
}

// ---- FixtureConfigGenerator -------------------------------------------------

FixtureConfigGenerator::FixtureConfigGenerator(QObject *parent, const QVariantList &args)
    : FixtureGenerator(parent, args)
{
    m_keyword = QStringLiteral("config");
}

bool FixtureConfigGenerator::reparseConfig()
{
    log(QStringLiteral("reparseConfig"));
    // The answer comes from a member and not from any real settings, so a test can choose between
    // "changed" and "unchanged".
    return m_reparseResult;
}

void FixtureConfigGenerator::addPages(VConfigDialog *dialog)
{
    log(QStringLiteral("addPages"));
    dialog->addPage(new QLabel(QStringLiteral("Fixture settings")), QStringLiteral("Fixture"));
}

// A plain QObject and not a generator. Registered as "other", it lets a test see what happens when
// the factory delivers an object of the wrong type.
FixtureNotAGenerator::FixtureNotAGenerator(QObject *parent, const QVariantList &)
    : QObject(parent)
{
}

// ---- the factory --------------------------------------------------------------

namespace
{

// The memory back-end reads documents from bytes as well.
class FixtureMemoryGenerator : public FixtureGenerator
{
public:
    FixtureMemoryGenerator(QObject *parent, const QVariantList &args)
        : FixtureGenerator(parent, args)
    {
        m_keyword = QStringLiteral("memory");
        // Set once in the constructor. load does not touch this feature, so it holds for all
        // documents.
        setFeature(LoadsFromMemory);
    }
};

VAboutData fixtureAboutData()
{
    return VAboutData("perusafixture", "perusafixture", vi18n(FIXTURE_PROGRAM_NAME), "1.0");
}

}

// Being a Q_OBJECT class in a source file, it needs the include of fixturegenerator.moc further
// down; without it the class has no meta-object code to link.
class FixtureGeneratorFactory : public VPluginFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.vexa.VPluginFactory/4")
public:
    FixtureGeneratorFactory()
        : VPluginFactory(fixtureAboutData())
    {
        // Registered without a keyword and again as "plain", so the same class is found either
        // way. The keywords for memory, config and save must stay equal to the m_keyword values
        // set in the constructors.
        registerPlugin<FixtureGenerator>();
        registerPlugin<FixtureGenerator>(QStringLiteral("plain"));
        registerPlugin<FixtureMemoryGenerator>(QStringLiteral("memory"));
        registerPlugin<FixtureConfigGenerator>(QStringLiteral("config"));
        registerPlugin<FixtureSaveGenerator>(QStringLiteral("save"));
        registerPlugin<FixtureNotAGenerator>(QStringLiteral("other"));
    }
};

VEXA_EXPORT_PLUGIN_VERSION(VEXA_MAKE_VERSION(4, 14, 0), "4.14.0")

#include "fixturegenerator.moc"

const Perusa::SourceReference *FixtureGenerator::dynamicSourceReference(int pageNr, double absX, double absY)
{
    // Without the feature the answer is null and nothing is logged, so a test that reads the log
    // sees only calls that gave a result.
    if (!hasDocumentFeature(QStringLiteral("dynamicsource")))
        return nullptr;
    log(QStringLiteral("dynamicsource %1 %2 %3").arg(pageNr).arg(absX).arg(absY));
    // The vertical position goes in first and the horizontal second, both cut to whole numbers:
    // absX 12.6 and absY 40.2 give 40 and 12. Each call makes a new object, and the generator
    // keeps no pointer to it.
    return new Perusa::SourceReference(QStringLiteral("dynamic.tex"), int(absY), int(absX));
}
