#pragma once

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Database/SQLiteDatabase.h"
#include "VosselCore/Note/MemoCanvas.h"
#include "VosselCore/Note/Note.h"
#include "VosselCore/Store/NoteStore.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace vossel::testing {

inline QUuid idNumber(int n)
{
    return *parseUUID(QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0')));
}

// A memo on the default canvas; everything else at its plain value.
inline Note plainNote(int n, const QString &body = QString(), double createdAt = 1'700'000'000)
{
    Note note;
    note.id = idNumber(n);
    note.title = QStringLiteral("memo %1").arg(n);
    note.body = body;
    note.createdAt = Date{createdAt};
    note.updatedAt = Date{createdAt};
    note.canvasID = MemoCanvas::defaultID();
    return note;
}

inline NoteChecklistItem item(int n, qint64 offset, bool completed = false)
{
    return NoteChecklistItem{idNumber(1000 + n), offset, completed};
}

// A small valid image; its asset id comes from `n`.
inline NoteImagePayload imagePayload(int n, qsizetype bytes = 16)
{
    const QByteArray data(bytes, char('a' + n % 26));
    return NoteImagePayload{NoteImageAttachment{idNumber(5000 + n), QStringLiteral("photo %1.png").arg(n),
                                                QStringLiteral("public.png"), 10, 10, data.size()},
                            data};
}

// A well-formed sealed envelope (the bytes are not real ciphertext; nothing here opens it).
inline SecureCardEnvelope envelope(int version = 1)
{
    return SecureCardEnvelope{version, idNumber(9000), QByteArray(40, 'x'), std::nullopt};
}

inline QString hex64(char c)
{
    return QString(64, QLatin1Char(c));
}

// Each test gets its own library in a temporary folder.
class StoreNotesTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        store = openStore();
    }

    std::unique_ptr<NoteStore> openStore() const { return std::make_unique<NoteStore>(path(), 0, true); }
    QString path() const { return folder.filePath(QStringLiteral("wembi.sqlite")); }
    SQLiteDatabase &db() { return store->database(); }

    // The memo through the writer, in a write transaction of its own.
    void write(const Note &note, const NoteStoreMemos::WriteOptions &options = {})
    {
        const QString tags = NoteStoreMemos::validateForWriting(note);
        auto cache = store->todoOrderCache;
        db().immediateTransaction([&] { NoteStoreMemos::writeNote(db(), note, tags, options, cache); });
        store->todoOrderCache = cache;
    }

    qint64 count(const QString &sql, const SQLiteDatabase::Values &values = {})
    {
        return db().queryInt64(sql, values);
    }

    // Inserts a canvas row; deleted when `deletedAt` is given.
    QUuid addCanvas(int n, std::optional<double> deletedAt = std::nullopt)
    {
        const QUuid id = idNumber(n);
        db().execute(QStringLiteral("INSERT INTO memo_canvases (id, name, created_at, deleted_at, sort_order) "
                                    "VALUES (?, ?, 0, ?, ?)"),
                     {SQLiteValue::uuid(id), SQLiteValue::text(QStringLiteral("캔버스 %1").arg(n)),
                      deletedAt ? SQLiteValue::number(*deletedAt) : SQLiteValue::null(), SQLiteValue::integer(100 + n)});
        return id;
    }

    void stage(const std::vector<NoteImagePayload> &payloads) { store->stageImages(payloads); }

    QUuid addGoal(int n, const QString &status = QStringLiteral("active"))
    {
        const QUuid id = idNumber(n);
        db().execute(QStringLiteral("INSERT INTO goals (id, title, detail, status, created_at, updated_at) "
                                    "VALUES (?, ?, '', ?, 0, 0)"),
                     {SQLiteValue::uuid(id), SQLiteValue::text(QStringLiteral("목표 %1").arg(n)), SQLiteValue::text(status)});
        return id;
    }

    QTemporaryDir folder;
    std::unique_ptr<NoteStore> store;
};

// Runs `f` and expects it to throw exactly `expected` (compared by value).
template<typename Error, typename F>
void expectError(F &&f, const Error &expected, const char *what = "")
{
    try {
        f();
        ADD_FAILURE() << what << ": no error";
    } catch (const Error &error) {
        EXPECT_TRUE(error == expected) << what << ": " << error.userText().toStdString();
    } catch (const std::exception &other) {
        ADD_FAILURE() << what << ": other error " << other.what();
    }
}

} // namespace vossel::testing
