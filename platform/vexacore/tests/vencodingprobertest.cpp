/*
 * Checks the guessing of text encodings. Samples are kept as UTF-8, converted by the iconv
 * program, fed to a prober and then decoded with the encoding it names. A guess is judged by the
 * text it gives back, so several names can be right for the same bytes. Other tests cover input
 * that must not be recognised, reuse after reset() and the names of the prober types. Everything
 * depends on iconv, which initTestCase() tries before the other tests run.
 */
#include "vencodingprober.h"

#include "vexatest.h"

#include <QtTest>

#include <QTextCodec>

namespace
{
// Returns string literals, so nobody has to free them. A name without a branch of its own, such as
// "ascii", gets the plain ASCII line at the end.
const char *text(const QString &language)
{
    if (language == QLatin1String("russian"))
        return "Съешь же ещё этих мягких французских булок, да выпей чаю. Широкая электрификация южных "
               "губерний даст мощный толчок подъёму сельского хозяйства. В чащах юга жил бы цитрус? Да, но "
               "фальшивый экземпляр! Этот текст нужен для проверки того, как программа угадывает кодировку.\n";
    if (language == QLatin1String("german"))
        return "Falsches Üben von Xylophonmusik quält jeden größeren Zwerg. Zwölf Boxkämpfer jagen Viktor "
               "quer über den großen Sylter Deich. Die Prüfung der Zeichenkodierung muss für Dateien "
               "gelingen, die Umlaute wie ä, ö und ü und das ß enthalten. Schöne Grüße aus Köln.\n";
    if (language == QLatin1String("japanese"))
        return "いろはにほへと ちりぬるを わかよたれそ つねならむ うゐのおくやま けふこえて あさきゆめみし "
               "ゑひもせす。日本語の文章を正しく読み込むためには、文字コードを自動的に判定する必要があります。"
               "このテストはその判定を確かめます。東京の天気は晴れです。\n";
    if (language == QLatin1String("chinese"))
        return "我们的编辑器需要能够自动识别文件的字符编码。这段中文文本用于测试简体中文的编码检测是否正确，"
               "包括常用的汉字和标点符号。今天天气很好，我们一起去公园散步吧。这是一个简单的例子。\n";
    // Traditional Chinese needs its own sample because BIG5 lacks many simplified characters, and
    // iconv would fail on them.
    if (language == QLatin1String("traditional"))
        return "我們的編輯器需要能夠自動識別檔案的字元編碼。這段中文文字用於測試繁體中文的編碼偵測是否正確，"
               "包括常用的漢字和標點符號。今天天氣很好，我們一起去公園散步吧。這是一個簡單的例子。\n";
    if (language == QLatin1String("korean"))
        return "키스의 고유조건은 입술끼리 만나야 하고 특별한 기술은 필요치 않다. 편집기는 파일의 문자 "
               "인코딩을 자동으로 알아내야 합니다. 이 문장은 한국어 인코딩 검사를 위한 것입니다. 오늘은 "
               "날씨가 아주 좋습니다.\n";
    if (language == QLatin1String("greek"))
        return "Ξεσκεπάζω την ψυχοφθόρα βδελυγμία. Ο επεξεργαστής κειμένου πρέπει να αναγνωρίζει αυτόματα "
               "την κωδικοποίηση των αρχείων, όπως αυτό το ελληνικό κείμενο που χρησιμοποιείται για δοκιμή. "
               "Καλημέρα σε όλους τους φίλους.\n";
    return "Plain ASCII text only, nothing beyond seven bits.\n";
}

// The text in an encoding, made by iconv.
QByteArray encoded(const QString &language, const QString &encoding)
{
    QByteArray out;
    const int code = VexaTest::runProgram(
        QStringLiteral("iconv"), {QStringLiteral("-f"), QStringLiteral("UTF-8"), QStringLiteral("-t"), encoding},
        QByteArray(text(language)), &out);
    // Empty means failure. That is unambiguous, as no sample text is empty.
    return code == 0 ? out : QByteArray();
}

QString decoded(const QByteArray &bytes, const QByteArray &encoding)
{
    QTextCodec *codec = QTextCodec::codecForName(encoding);
    // Returns a readable message in place of the text, so a name unknown to Qt fails the
    // comparison and shows up in its output.
    if (!codec)
        return QStringLiteral("<no codec for '%1'>").arg(QLatin1String(encoding));
    QString result = codec->toUnicode(bytes);
    // iconv starts plain UTF-16 and UTF-32 output with a byte order mark, which the samples do not
    // have. One left over after decoding would make equal texts differ.
    if (result.startsWith(QChar(0xfeff)))
        result.remove(0, 1);
    return result;
}
}

// Lets the enum be used as a test data column and fetched again with QFETCH.
Q_DECLARE_METATYPE(VEncodingProber::ProberType)

class VEncodingProberTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void detects_data();
    void detects();
    void refuses_data();
    void refuses();
    void typeNames();
};

void VEncodingProberTest::initTestCase()
{
    QVERIFY2(!encoded(QStringLiteral("german"), QStringLiteral("ISO-8859-1")).isEmpty(), "iconv is needed");
}

// The guess counts as right when its codec gives back the original text.
void VEncodingProberTest::detects_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<VEncodingProber::ProberType>("type");

    // Each entry holds a sample, the encoding name for iconv and the group that encoding belongs
    // to. UTF-16LE and UTF-16BE fix the byte order, so iconv writes no mark and the prober has to
    // work from the content.
    const struct {
        const char *language;
        const char *encoding;
        VEncodingProber::ProberType group;
    } cases[] = {
        {"ascii", "UTF-8", VEncodingProber::Unicode},
        {"russian", "UTF-8", VEncodingProber::Unicode},
        {"japanese", "UTF-8", VEncodingProber::Unicode},
        {"german", "UTF-16", VEncodingProber::Unicode},
        {"german", "UTF-16LE", VEncodingProber::Unicode},
        {"russian", "UTF-16BE", VEncodingProber::Unicode},
        {"greek", "UTF-32", VEncodingProber::Unicode},
        {"russian", "WINDOWS-1251", VEncodingProber::Cyrillic},
        {"russian", "KOI8-R", VEncodingProber::Cyrillic},
        {"russian", "ISO-8859-5", VEncodingProber::Cyrillic},
        {"german", "ISO-8859-1", VEncodingProber::WesternEuropean},
        {"german", "WINDOWS-1252", VEncodingProber::WesternEuropean},
        {"greek", "ISO-8859-7", VEncodingProber::Greek},
        {"japanese", "SHIFT_JIS", VEncodingProber::Japanese},
        {"japanese", "EUC-JP", VEncodingProber::Japanese},
        {"chinese", "GB18030", VEncodingProber::ChineseSimplified},
        {"traditional", "BIG5", VEncodingProber::ChineseTraditional},
        {"korean", "EUC-KR", VEncodingProber::Korean},
    };
    for (const auto &c : cases) {
        // Every case runs twice, once with all groups open and once limited to its own, so the 18
        // entries give 36 rows.
        for (VEncodingProber::ProberType type : {VEncodingProber::Universal, c.group}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 in %2, %3")
                                         .arg(QLatin1String(c.language), QLatin1String(c.encoding),
                                              VEncodingProber::nameForProberType(type))))
                << QString::fromLatin1(c.language) << QString::fromLatin1(c.encoding) << type;
        }
    }
}

void VEncodingProberTest::detects()
{
    QFETCH(QString, language);
    QFETCH(QString, encoding);
    QFETCH(VEncodingProber::ProberType, type);

    const QByteArray bytes = encoded(language, encoding);
    QVERIFY2(!bytes.isEmpty(), "iconv could not make the fixture");
    const QString original = QString::fromUtf8(text(language));

    // At once, and in small pieces that split multi-byte characters.
    for (int piece : {0, 7}) {
        // A new prober for each way of feeding, so the second pass cannot profit from what the
        // first one learned.
        VEncodingProber prober(type);
        if (piece == 0) {
            prober.feed(bytes);
        } else {
            // In the Russian UTF-8 row the letters take two bytes each, so the first piece of 7
            // bytes ends in the middle of the fourth letter. The prober must carry that half over
            // to the next call. mid() shortens the last piece by itself.
            for (int at = 0; at < bytes.size(); at += piece)
                prober.feed(bytes.mid(at, piece));
        }
        const QByteArray guess = prober.encoding();
        // The tests take 0.5 as the border: a detected encoding must lie above it, and refuses()
        // demands a value at or below it.
        QVERIFY2(
            prober.confidence() > 0.5f,
            qPrintable(QStringLiteral("confidence %1 for '%2'").arg(prober.confidence()).arg(QLatin1String(guess))));
        // FoundIt is not required here, so a prober that is still undecided after the last byte
        // passes if its best guess is right.
        QVERIFY2(prober.state() != VEncodingProber::NotMe, "a fitting encoding was found");
        // Comparing names would be too strict: the German sample has the same bytes in ISO-8859-1
        // and WINDOWS-1252, so either answer is correct.
        QVERIFY2(decoded(bytes, guess) == original,
                 qPrintable(QStringLiteral("'%1' does not give back the text: %2")
                                .arg(QLatin1String(guess), decoded(bytes, guess).left(60))));
    }
}

void VEncodingProberTest::refuses_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<VEncodingProber::ProberType>("type");
    // Cyrillic text in WINDOWS-1251 is not valid UTF-8, and a prober limited to Unicode may not
    // offer another group's encoding.
    QTest::newRow("Unicode only, legacy bytes") << "russian" << "WINDOWS-1251" << VEncodingProber::Unicode;
    QTest::newRow("Unicode only, Shift_JIS") << "japanese" << "SHIFT_JIS" << VEncodingProber::Unicode;
    QTest::newRow("disabled") << "russian" << "UTF-8" << VEncodingProber::None;
    QTest::newRow("nothing fed") << "" << "" << VEncodingProber::Universal;
}

void VEncodingProberTest::refuses()
{
    QFETCH(QString, language);
    QFETCH(QString, encoding);
    QFETCH(VEncodingProber::ProberType, type);
    VEncodingProber prober(type);
    // The "nothing fed" row leaves the encoding empty, so the checks below see a prober that has
    // had no input.
    if (!encoding.isEmpty())
        prober.feed(encoded(language, encoding));
    QVERIFY2(prober.confidence() <= 0.5f, qPrintable(QString::number(prober.confidence())));
    QVERIFY(prober.state() != VEncodingProber::FoundIt);

    // reset() forgets, and a new type takes effect.
    prober.reset();
    // The type is set before feeding, as it decides what the prober looks for. For the "disabled"
    // row this shows that a prober made with None can still be put to use.
    prober.setProberType(VEncodingProber::Universal);
    prober.feed(QByteArray(text("russian")));
    // Here the exact name and the FoundIt state are required, unlike in detects().
    QCOMPARE(prober.encoding(), QByteArray("UTF-8"));
    QCOMPARE(prober.state(), VEncodingProber::FoundIt);
}

void VEncodingProberTest::typeNames()
{
    int count = 0;
    // Walks the enum from 0 until a value has no name. Values past the end must give an empty name
    // or the loop would not stop.
    while (!VEncodingProber::nameForProberType(VEncodingProber::ProberType(count)).isEmpty()) {
        const QString name = VEncodingProber::nameForProberType(VEncodingProber::ProberType(count));
        QCOMPARE(int(VEncodingProber::proberTypeForName(name)), count);
        ++count;
    }
    // Relies on the values running from 0 without gaps and on WesternEuropean being the last. A
    // type added after it needs a change here.
    QCOMPARE(count, int(VEncodingProber::WesternEuropean) + 1);
    QCOMPARE(VEncodingProber::nameForProberType(VEncodingProber::Universal), QStringLiteral("Universal"));
    QCOMPARE(int(VEncodingProber::proberTypeForName(QStringLiteral("no such type"))), int(VEncodingProber::None));
}

QTEST_GUILESS_MAIN(VEncodingProberTest)
#include "vencodingprobertest.moc"
