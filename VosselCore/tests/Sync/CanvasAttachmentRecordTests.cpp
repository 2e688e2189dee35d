#include "VosselCore/Base/UUID.h"
#include "VosselCore/Sync/CanvasFile.h"
#include "VosselCore/Sync/CanvasPDF.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace vossel;

namespace {
QJsonObject objectOf(const Json &json)
{
    return QJsonDocument::fromJson(json.serialize()).object();
}
} // namespace

TEST(CanvasPDF, JSONRoundTripRequiresAllKeys)
{
    const CanvasPDF pdf{newUUID(), QStringLiteral("a.pdf"), 1234};
    QJsonObject o = objectOf(pdf.toJson());
    EXPECT_EQ(o.value(QStringLiteral("noteID")).toString(), uuidText(pdf.noteID));
    EXPECT_EQ(CanvasPDF::fromJson(o), pdf);
    o.remove(QStringLiteral("byteCount"));
    EXPECT_THROW(CanvasPDF::fromJson(o), JsonError);
}

TEST(CanvasFile, OptionalLinkMembers)
{
    CanvasFile file{newUUID(), QStringLiteral("f.mov"), QStringLiteral("public.movie"), 10, std::nullopt, std::nullopt};
    const Json json = file.toJson();
    EXPECT_EQ(json.members().size(), 4u);
    EXPECT_EQ(CanvasFile::fromJson(objectOf(json)), file);

    file.linkPath = QString(); // elsewhere
    file.linkBookmark = QByteArray("\x00\x01", 2);
    const CanvasFile decoded = CanvasFile::fromJson(objectOf(file.toJson()));
    EXPECT_EQ(decoded, file);
    ASSERT_TRUE(decoded.linkPath);
    EXPECT_TRUE(decoded.linkPath->isEmpty());

    CanvasFile other = file;
    other.linkBookmark.reset();
    EXPECT_NE(other, file);
    EXPECT_EQ(file.id(), file.noteID);
}
