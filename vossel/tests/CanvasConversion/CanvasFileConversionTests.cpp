#include "theme/tests/QtTestApplication.h"
#include "vossel/CanvasConversion/CanvasFileConversion.h"

#include <QFile>
#include <QTemporaryDir>

using namespace vossel;
using Kind = CanvasFileConversion::Kind;

namespace {

UTType typeOf(const char *extension)
{
    return *UTType::fromExtension(QString::fromLatin1(extension), UTType::data());
}

QStringList titles(const std::vector<CanvasFileConversion> &offers)
{
    QStringList out;
    for (const auto &o : offers)
        out << o.title();
    return out;
}

// The image rows depend on which formats this machine's image writer has.
QStringList writableImageTitlesExcept(const UTType &source)
{
    QStringList out;
    for (const auto &t : CanvasFileConversion::imageTypes())
        if (t != source && CanvasFileConversion::writableImageIdentifiers().contains(t.identifier()))
            out << CanvasFileConversion{Kind::image, t}.title();
    return out;
}

void touch(const QString &path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

} // namespace

TEST(CanvasFileConversion, OffersByTypeInMenuOrder)
{
    struct Case
    {
        const char *extension;
        QStringList expected;
    };
    const Case cases[] = {
        {"pdf", {u"PNG (페이지마다)"_qs, u"JPG (페이지마다)"_qs, u"TXT (글자만)"_qs}},
        {"txt", {"DOCX", "DOC", "ODT", "RTF", "HTML", "PDF"}},
        {"html", {"DOCX", "DOC", "ODT", "RTF", "TXT", "PDF"}},
        {"docx", {"DOC", "ODT", "RTF", "HTML", "TXT", "PDF"}},
        {"wav", {"M4A", "AIFF", "CAF"}},
        {"mp4", {"MOV", "M4V", u"M4A (소리만)"_qs}},
        {"mov", {"MP4", "M4V", u"M4A (소리만)"_qs}},
        {"py", {}},
        {"sh", {}},
        {"cpp", {}},
        {"zip", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(titles(CanvasFileConversion::conversions(typeOf(c.extension))), c.expected) << c.extension;

    // Image offers follow the writer, then PDF last; JPEG is never offered JPEG.
    QStringList jpeg = writableImageTitlesExcept(UTType::jpeg());
    jpeg << "PDF";
    EXPECT_EQ(titles(CanvasFileConversion::conversions(UTType::jpeg())), jpeg);
    EXPECT_FALSE(jpeg.contains("JPG"));
    EXPECT_TRUE(jpeg.contains("PNG"));
    EXPECT_EQ(titles(CanvasFileConversion::conversions(UTType::image())), QStringList{"PDF"});
}

TEST(CanvasFileConversion, ExtensionsAndEquality)
{
    EXPECT_EQ((CanvasFileConversion{Kind::image, UTType::jpeg()}.fileExtension()), "jpg");
    EXPECT_EQ((CanvasFileConversion{Kind::image, UTType::tiff()}.fileExtension()), "tiff");
    EXPECT_EQ((CanvasFileConversion{Kind::document, UTType::plainText()}.fileExtension()), "txt");
    EXPECT_EQ((CanvasFileConversion{Kind::document, UTType::data()}.fileExtension()), "out");
    EXPECT_EQ((CanvasFileConversion{Kind::image, UTType::png()}), (CanvasFileConversion{Kind::image, UTType::png()}));
    EXPECT_NE((CanvasFileConversion{Kind::pdfPages, UTType::png()}), (CanvasFileConversion{Kind::image, UTType::png()}));
    EXPECT_EQ(CanvasFileConversion::Failure(CanvasFileConversion::Failure::Case::cancelled).userText(),
              u"변환을 멈췄어요."_qs);
}

TEST(CanvasFileConversion, FreeNamesCountUpBesideTheWantedOne)
{
    QTemporaryDir dir;
    const QString wanted = dir.filePath("a.pdf");
    EXPECT_EQ(CanvasFileConversion::uniqueURL(wanted), wanted);
    touch(wanted);
    touch(dir.filePath("a 2.pdf"));
    EXPECT_EQ(CanvasFileConversion::uniqueURL(wanted), dir.filePath("a 3.pdf"));

    const QString bare = dir.filePath("notes");
    touch(bare);
    EXPECT_EQ(CanvasFileConversion::uniqueURL(bare), dir.filePath("notes 2"));

    touch(dir.filePath("x.txt"));
    for (int n = 2; n <= 999; ++n)
        touch(dir.filePath(QStringLiteral("x %1.txt").arg(n)));
    const QString last = CanvasFileConversion::uniqueURL(dir.filePath("x.txt"));
    EXPECT_TRUE(last.endsWith(".txt"));
    EXPECT_EQ(QFileInfo(last).completeBaseName().size(), 36);
}
