#include "VosselCore/AI/AIOrganizationMark.h"

#include "VosselCore/Base/UnicodeText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <unicode/uchar.h>

namespace vossel {

namespace {

QString hashesJSON(const std::vector<std::uint32_t> &values)
{
    Json array = Json::array();
    for (std::uint32_t v : values)
        array.append(Json(std::int64_t(v)));
    return QString::fromUtf8(array.serialize());
}

// A JSON array of unsigned 32-bit integers, or none.
std::optional<std::vector<std::uint32_t>> decodeHashes(const QByteArray &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    std::vector<std::uint32_t> out;
    const QJsonArray array = document.array();
    out.reserve(size_t(array.size()));
    for (const QJsonValue &v : array) {
        if (!v.isDouble())
            return std::nullopt;
        const double d = v.toDouble();
        if (!(d >= 0 && d <= 4294967295.0) || std::floor(d) != d)
            return std::nullopt;
        out.push_back(std::uint32_t(d));
    }
    return out;
}

std::uint32_t fnv1a32(const QByteArray &bytes)
{
    std::uint32_t hash = 2166136261u;
    for (char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

// The platform's alphanumerics: general categories L, M and N.
bool isAlphanumeric(char32_t c)
{
    return (U_GET_GC_MASK(UChar32(c)) & (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK)) != 0;
}

bool isWordScalar(char32_t c)
{
    return c == U'-' || isAlphanumeric(c);
}

} // namespace

std::vector<std::uint32_t> AIOrganizationMark::wordHashesOf(const QString &title, const QString &body)
{
    const QString source = text::lowercased(title + QLatin1Char('\n') + body);
    std::set<std::uint32_t> hashes;
    QString word;
    const auto flush = [&] {
        if (!word.isEmpty())
            hashes.insert(fnv1a32(word.toUtf8()));
        word.clear();
    };
    for (char32_t c : text::scalars(source)) {
        if (hashes.size() >= size_t(maximumWordHashes))
            break;
        if (isWordScalar(c))
            word += QString::fromUcs4(&c, 1);
        else
            flush();
    }
    if (hashes.size() < size_t(maximumWordHashes))
        flush();
    return {hashes.begin(), hashes.end()};
}

std::vector<std::uint32_t> AIOrganizationMark::semanticCountsOf(const QString &title, const QString &body)
{
    const QString source = text::lowercased(text::nfc(title + QLatin1Char('\n') + body));
    std::map<std::uint32_t, std::uint32_t> counts;
    for (QStringView character : text::graphemes(source)) {
        bool counted = false;
        for (char32_t c : text::scalars(character))
            if (isAlphanumeric(c) || u_hasBinaryProperty(UChar32(c), UCHAR_EMOJI_PRESENTATION))
                counted = true;
        if (!counted)
            continue;
        ++counts[fnv1a32(character.toUtf8())];
        if (counts.size() >= size_t(maximumWordHashes))
            break;
    }
    std::vector<std::uint32_t> flat;
    flat.reserve(counts.size() * 2);
    for (const auto &[hash, count] : counts) {
        flat.push_back(hash);
        flat.push_back(count);
    }
    return flat;
}

bool AIOrganizationMark::matchesText(const QString &title, const QString &body) const
{
    if (wordHashesOf(title, body) != wordHashes)
        return false;
    return !semanticCharacterCounts || semanticCountsOf(title, body) == *semanticCharacterCounts;
}

std::optional<NoteKind> AIOrganizationMark::normalizedKind(std::optional<NoteKind> kind)
{
    if (kind && std::find(NoteKinds::modelHints.begin(), NoteKinds::modelHints.end(), *kind) != NoteKinds::modelHints.end())
        return kind;
    return std::nullopt;
}

AIOrganizationMark AIOrganizationMark::make(const QUuid &noteID, Date organizedAt, std::vector<std::uint32_t> wordHashes,
                                            std::optional<std::vector<std::uint32_t>> semanticCharacterCounts,
                                            std::optional<NoteKind> kind)
{
    return AIOrganizationMark{noteID, organizedAt, std::move(wordHashes), std::move(semanticCharacterCounts),
                              normalizedKind(kind)};
}

AIOrganizationMark AIOrganizationMark::withKind(std::optional<NoteKind> newKind) const
{
    AIOrganizationMark copy = *this;
    copy.kind = normalizedKind(newKind);
    return copy;
}

void AIOrganizationMark::write(const AIOrganizationMark &mark, SQLiteDatabase &db)
{
    const QString words = hashesJSON(mark.wordHashes);
    const SQLiteValue counts = mark.semanticCharacterCounts ? SQLiteValue::text(hashesJSON(*mark.semanticCharacterCounts))
                                                            : SQLiteValue::null();
    db.execute(QStringLiteral("INSERT INTO ai_organization_marks "
                              "(note_id, organized_at, word_hashes, semantic_character_counts, kind) "
                              "VALUES (?, ?, ?, ?, ?) ON CONFLICT(note_id) DO UPDATE SET "
                              "organized_at = excluded.organized_at, word_hashes = excluded.word_hashes, "
                              "semantic_character_counts = excluded.semantic_character_counts, kind = excluded.kind"),
               {SQLiteValue::uuid(mark.noteID), SQLiteValue::date(mark.organizedAt), SQLiteValue::text(words), counts,
                mark.kind ? SQLiteValue::text(rawValue(*mark.kind)) : SQLiteValue::null()});
}

std::vector<AIOrganizationMark> AIOrganizationMark::all(SQLiteDatabase &db)
{
    return db.queryRecords(
        QStringLiteral("SELECT note_id, organized_at, word_hashes, semantic_character_counts, kind FROM ai_organization_marks"),
        {}, &AIOrganizationMark::read);
}

AIOrganizationMark AIOrganizationMark::read(sqlite3_stmt *s)
{
    if (SQLiteDatabase::columnType(s, 0) != SQLITE_TEXT)
        throw NoteStoreError::invalidStoredData();
    const auto id = SQLiteDatabase::uuidColumn(s, 0);
    const int dateType = SQLiteDatabase::columnType(s, 1);
    const double organizedAt = SQLiteDatabase::doubleColumn(s, 1);
    if (!id || (dateType != SQLITE_INTEGER && dateType != SQLITE_FLOAT) || !std::isfinite(organizedAt))
        throw NoteStoreError::invalidStoredData();

    if (SQLiteDatabase::columnType(s, 2) != SQLITE_TEXT)
        throw NoteStoreError::invalidStoredData();
    auto words = decodeHashes(SQLiteDatabase::bytesColumn(s, 2));
    if (!words)
        throw NoteStoreError::invalidStoredData();

    std::optional<std::vector<std::uint32_t>> counts;
    const int countsType = SQLiteDatabase::columnType(s, 3);
    if (countsType == SQLITE_TEXT) {
        counts = decodeHashes(SQLiteDatabase::bytesColumn(s, 3));
        if (!counts || counts->size() % 2 != 0)
            throw NoteStoreError::invalidStoredData();
    } else if (countsType != SQLITE_NULL) {
        throw NoteStoreError::invalidStoredData();
    }

    std::optional<NoteKind> kind;
    if (SQLiteDatabase::columnType(s, 4) == SQLITE_TEXT)
        kind = parseRawValue<NoteKind>(SQLiteDatabase::textColumn(s, 4));
    return make(*id, Date{organizedAt}, std::move(*words), std::move(counts), kind);
}

} // namespace vossel
