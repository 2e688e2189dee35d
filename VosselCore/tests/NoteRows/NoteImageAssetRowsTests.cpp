#include "NoteRowsFixture.h"

#include "VosselCore/Note/NoteImageAssetRows.h"
#include "VosselCore/Note/NoteImageStoreError.h"

namespace vossel::testing {
namespace {

class ImageAssetRows : public NoteRowsTest
{
protected:
    static NoteImagePayload payload(int bytes = 4, QString filename = QStringLiteral("photo.png"))
    {
        QByteArray data(bytes, '\0');
        for (int i = 0; i < bytes; ++i)
            data[i] = char(i * 7 + 1);
        return NoteImagePayload{NoteImageAttachment{newUUID(), std::move(filename), QStringLiteral("public.png"), 40, 30, bytes},
                                data};
    }

    static std::vector<NoteImageAttachment> attachmentsOf(const std::vector<NoteImagePayload> &payloads)
    {
        std::vector<NoteImageAttachment> out;
        for (const auto &p : payloads)
            out.push_back(p.attachment);
        return out;
    }

    std::vector<std::pair<QString, qint64>> attachmentRows(const QUuid &note)
    {
        std::vector<std::pair<QString, qint64>> out;
        db->query(QStringLiteral("SELECT asset_id, ordinal FROM note_image_attachments WHERE note_id = ? ORDER BY ordinal"),
                  {SQLiteValue::uuid(note)}, [&](sqlite3_stmt *row) {
                      out.emplace_back(SQLiteDatabase::textColumn(row, 0), sqlite3_column_int64(row, 1));
                  });
        return out;
    }

    static ::testing::AssertionResult failsWith(NoteImageStoreError::Case expected, const std::function<void()> &call)
    {
        try {
            call();
        } catch (const NoteImageStoreError &error) {
            if (error.code() == expected)
                return ::testing::AssertionSuccess();
            return ::testing::AssertionFailure() << "other case: " << error.what();
        } catch (const std::exception &error) {
            return ::testing::AssertionFailure() << "other error: " << error.what();
        }
        return ::testing::AssertionFailure() << "no error";
    }
};

TEST_F(ImageAssetRows, StoresAssetsAndReadsTheirBytesBack)
{
    const auto p = payload(100);
    NoteImageAssetRows::storeImageAssets({p}, *db);
    EXPECT_EQ(NoteImageAssetRows::imageAssetData(p.attachment.id, *db), p.data);
    EXPECT_EQ(NoteImageAssetRows::imageAssetData(newUUID(), *db), std::nullopt);
}

TEST_F(ImageAssetRows, StoringAnEmptyListTouchesNothing)
{
    SQLiteDatabase empty(dir.filePath(QStringLiteral("empty.sqlite")), 0, true); // any statement would fail here
    EXPECT_NO_THROW(NoteImageAssetRows::storeImageAssets({}, empty));
}

TEST_F(ImageAssetRows, StoringTheSameImageTwiceChangesNothing)
{
    const auto p = payload();
    NoteImageAssetRows::storeImageAssets({p}, *db);
    NoteImageAssetRows::storeImageAssetsInTransaction({p}, *db);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM image_assets")), 1);
}

TEST_F(ImageAssetRows, ReusingAnIdForAnotherImageConflicts)
{
    const auto p = payload();
    NoteImageAssetRows::storeImageAssets({p}, *db);
    auto otherBytes = p;
    otherBytes.data[1] = char(otherBytes.data[1] + 1);
    EXPECT_TRUE(failsWith(NoteImageStoreError::Case::conflictingAsset,
                          [&] { NoteImageAssetRows::storeImageAssets({otherBytes}, *db); }));
    auto otherName = p;
    otherName.attachment.filename = QStringLiteral("other.png");
    EXPECT_TRUE(failsWith(NoteImageStoreError::Case::conflictingAsset,
                          [&] { NoteImageAssetRows::storeImageAssets({otherName}, *db); }));
}

TEST_F(ImageAssetRows, InvalidPayloadsFailBeforeAnyStatement)
{
    std::vector<NoteImagePayload> thirteen;
    for (int i = 0; i < 13; ++i)
        thirteen.push_back(payload());
    auto shortBytes = payload(8);
    shortBytes.data.chop(1);
    auto badType = payload();
    badType.attachment.typeIdentifier = QStringLiteral("PUBLIC.PNG");

    SQLiteDatabase empty(dir.filePath(QStringLiteral("empty.sqlite")), 0, true); // any statement would fail here
    for (const auto &payloads : {thirteen, std::vector{payload(), shortBytes}, std::vector{badType}})
        EXPECT_TRUE(failsWith(NoteImageStoreError::Case::invalidAttachment,
                              [&] { NoteImageAssetRows::storeImageAssets(payloads, empty); }));
}

TEST_F(ImageAssetRows, AFailedStoreInItsOwnTransactionLeavesNoAssetBehind)
{
    const auto stored = payload();
    NoteImageAssetRows::storeImageAssets({stored}, *db);
    auto conflicting = stored;
    conflicting.attachment.filename = QStringLiteral("x.png");
    EXPECT_THROW(NoteImageAssetRows::storeImageAssetsInTransaction({payload(), conflicting}, *db), NoteImageStoreError);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM image_assets")), 1);
}

TEST_F(ImageAssetRows, ReplacingAMemosImagesRewritesOnlyOnAChange)
{
    const QUuid note = insertNote();
    const std::vector payloads{payload(), payload()};
    NoteImageAssetRows::storeImageAssets(payloads, *db);
    const auto list = attachmentsOf(payloads);
    NoteImageAssetRows::replaceImageAttachments(list, note, *db);
    EXPECT_EQ(attachmentRows(note), (std::vector{std::pair(uuidText(list[0].id), qint64(0)),
                                                 std::pair(uuidText(list[1].id), qint64(1))}));

    // The same list: nothing is written (a planted extra row at the table's end survives).
    const qint64 before = count(QStringLiteral("SELECT max(rowid) FROM note_image_attachments"));
    NoteImageAssetRows::replaceImageAttachments(list, note, *db);
    EXPECT_EQ(count(QStringLiteral("SELECT max(rowid) FROM note_image_attachments")), before);

    NoteImageAssetRows::replaceImageAttachments({list[1], list[0]}, note, *db);
    EXPECT_EQ(attachmentRows(note), (std::vector{std::pair(uuidText(list[1].id), qint64(0)),
                                                 std::pair(uuidText(list[0].id), qint64(1))}));
    EXPECT_EQ(NoteImageAssetRows::imageAttachmentsByNote(*db).at(note), (std::vector{list[1], list[0]}));

    NoteImageAssetRows::replaceImageAttachments({}, note, *db);
    EXPECT_TRUE(attachmentRows(note).empty());
}

TEST_F(ImageAssetRows, ReplacingWithAMissingOrDifferentAssetFails)
{
    const QUuid note = insertNote();
    const auto stored = payload();
    NoteImageAssetRows::storeImageAssets({stored}, *db);
    EXPECT_TRUE(failsWith(NoteImageStoreError::Case::missingAsset,
                          [&] { NoteImageAssetRows::replaceImageAttachments({payload().attachment}, note, *db); }));
    auto renamed = stored.attachment;
    renamed.filename = QStringLiteral("renamed.png");
    EXPECT_TRUE(failsWith(NoteImageStoreError::Case::conflictingAsset,
                          [&] { NoteImageAssetRows::replaceImageAttachments({renamed}, note, *db); }));
    EXPECT_TRUE(failsWith(NoteImageStoreError::Case::invalidAttachment, [&] {
        NoteImageAssetRows::replaceImageAttachments({stored.attachment, stored.attachment}, note, *db);
    }));
}

TEST_F(ImageAssetRows, DeletingUnreferencedAssetsKeepsThoseAMemoStillShows)
{
    const QUuid note = insertNote();
    const std::vector payloads{payload(), payload(), payload()};
    NoteImageAssetRows::storeImageAssets(payloads, *db);
    NoteImageAssetRows::replaceImageAttachments({payloads[0].attachment}, note, *db);
    NoteImageAssetRows::deleteUnreferencedImageAssets(
        {payloads[0].attachment.id, payloads[1].attachment.id, payloads[1].attachment.id, newUUID()}, *db);
    EXPECT_TRUE(NoteImageAssetRows::imageAssetData(payloads[0].attachment.id, *db));
    EXPECT_FALSE(NoteImageAssetRows::imageAssetData(payloads[1].attachment.id, *db));
    EXPECT_TRUE(NoteImageAssetRows::imageAssetData(payloads[2].attachment.id, *db));
}

// Malformed memo-images rows: each case corrupts a valid library of one memo with three
// images (ordinals 0, 1, 2) by one statement; %1 is the memo id, %2 the second asset's id.
struct BadJoinRow
{
    const char *what;
    const char *sql;
};

class ImageJoinBadRows : public ImageAssetRows, public ::testing::WithParamInterface<BadJoinRow>
{
};

TEST_P(ImageJoinBadRows, OneBadRowFailsTheWholeRead)
{
    const QUuid note = insertNote();
    const std::vector payloads{payload(), payload(), payload()};
    NoteImageAssetRows::storeImageAssets(payloads, *db);
    NoteImageAssetRows::replaceImageAttachments(attachmentsOf(payloads), note, *db);
    ASSERT_EQ(NoteImageAssetRows::imageAttachmentsByNote(*db).at(note).size(), 3u);

    plant(fill(GetParam().sql, uuidText(note), uuidText(payloads[1].attachment.id)));
    EXPECT_TRUE(failsWithInvalidStoredData([&] { NoteImageAssetRows::imageAttachmentsByNote(*db); }));
}

INSTANTIATE_TEST_SUITE_P(, ImageJoinBadRows,
    ::testing::Values(
        BadJoinRow{"ordinalGap", "UPDATE note_image_attachments SET ordinal = 5 WHERE asset_id = '%2'"},
        BadJoinRow{"ordinalText", "UPDATE note_image_attachments SET ordinal = 'one' WHERE asset_id = '%2'"},
        BadJoinRow{"missingAsset", "DELETE FROM image_assets WHERE id = '%2'"},
        BadJoinRow{"memoIDNotUUID", "UPDATE note_image_attachments SET note_id = 'memo' WHERE asset_id = '%2'"},
        BadJoinRow{"assetFilenameEmpty", "UPDATE image_assets SET filename = '' WHERE id = '%2'"},
        BadJoinRow{"assetFilenameBlob", "UPDATE image_assets SET filename = CAST('a.png' AS BLOB) WHERE id = '%2'"},
        BadJoinRow{"assetTypeUnknown", "UPDATE image_assets SET type_identifier = 'public.svg' WHERE id = '%2'"},
        BadJoinRow{"assetTooManyPixels", "UPDATE image_assets SET pixel_width = 20000, pixel_height = 20000 WHERE id = '%2'"},
        BadJoinRow{"assetWidthReal", "UPDATE image_assets SET pixel_width = 40.5 WHERE id = '%2'"},
        BadJoinRow{"assetByteCountZero", "UPDATE image_assets SET byte_count = 0 WHERE id = '%2'"}),

    [](const ::testing::TestParamInfo<BadJoinRow> &info) { return std::string(info.param.what); });

struct BadAssetRow
{
    const char *what;
    const char *sql; // %1 is the asset id
};

class ImageDataBadRows : public ImageAssetRows, public ::testing::WithParamInterface<BadAssetRow>
{
};

TEST_P(ImageDataBadRows, ReadingTheBytesFails)
{
    const auto p = payload(100);
    NoteImageAssetRows::storeImageAssets({p}, *db);
    plant(fill(GetParam().sql, uuidText(p.attachment.id)));
    EXPECT_TRUE(failsWithInvalidStoredData([&] { NoteImageAssetRows::imageAssetData(p.attachment.id, *db); }));
    // The same row also makes storing the image again fail rather than pass as a match.
    EXPECT_TRUE(failsWithInvalidStoredData([&] { NoteImageAssetRows::storeImageAssets({p}, *db); }));
}

INSTANTIATE_TEST_SUITE_P(, ImageDataBadRows,
    ::testing::Values(
        BadAssetRow{"byteCountDisagrees", "UPDATE image_assets SET byte_count = 99 WHERE id = '%1'"},
        BadAssetRow{"dataStoredAsText", "UPDATE image_assets SET data = CAST(data AS TEXT) WHERE id = '%1'"},
        BadAssetRow{"dataShorter", "UPDATE image_assets SET data = substr(data, 1, 99) WHERE id = '%1'"},
        BadAssetRow{"dimensionsOutOfRange", "UPDATE image_assets SET pixel_height = 0 WHERE id = '%1'"}),
    [](const ::testing::TestParamInfo<BadAssetRow> &info) { return std::string(info.param.what); });

TEST_F(ImageAssetRows, ThirteenRowsOfOneMemoFailTheListRule)
{
    const QUuid note = insertNote();
    std::vector<NoteImagePayload> payloads;
    for (int i = 0; i < 13; ++i)
        payloads.push_back(payload());
    NoteImageAssetRows::storeImageAssets({payloads.begin(), payloads.begin() + 12}, *db);
    NoteImageAssetRows::storeImageAssets({payloads.back()}, *db);
    NoteImageAssetRows::replaceImageAttachments(attachmentsOf({payloads.begin(), payloads.begin() + 12}), note, *db);
    plant(QStringLiteral("INSERT INTO note_image_attachments (note_id, asset_id, ordinal) VALUES (?, ?, 12)"),
          {SQLiteValue::uuid(note), SQLiteValue::uuid(payloads.back().attachment.id)});
    EXPECT_TRUE(failsWithInvalidStoredData([&] { NoteImageAssetRows::imageAttachmentsByNote(*db); }));
}

} // namespace
} // namespace vossel::testing
