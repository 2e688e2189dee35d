#include "VosselCore/Note/TagMergeSuggestions.h"

#include "VosselCore/Base/UnicodeText.h"
#include "VosselCore/Note/NoteTagRules.h"

#include <algorithm>

namespace vossel::TagMergeSuggestions {

namespace {

// Keys shorter than this many characters (grapheme clusters) are never compared.
constexpr size_t minimumComparedCharacters = 2;
// Near misses are offered only when the shorter key has more characters (grapheme clusters) than this.
constexpr size_t minimumCharactersForNearMiss = 3;

constexpr int affixScore = 3;
constexpr int nearMissScore = 2;

// Levenshtein distance over characters (grapheme clusters).
size_t editDistance(const std::vector<QStringView> &a, const std::vector<QStringView> &b)
{
    std::vector<size_t> previous(b.size() + 1);
    std::vector<size_t> current(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j)
        previous[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t substitution = previous[j - 1] + (text::canonicallyEqual(a[i - 1], b[j - 1]) ? 0 : 1);
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitution});
        }
        std::swap(previous, current);
    }
    return previous[b.size()];
}

} // namespace

std::vector<QString> candidates(const QString &tag, const std::vector<QString> &among)
{
    const std::optional<QString> normalized = NoteTagRules::normalize(tag);
    if (!normalized)
        return {};
    const QString k = NoteTagRules::key(*normalized);
    const auto kCharacters = text::graphemes(k);

    std::vector<std::pair<int, QString>> found;
    for (const QString &entry : among) {
        std::optional<QString> n = NoteTagRules::normalize(entry);
        if (!n)
            continue;
        const QString m = NoteTagRules::key(*n);
        if (m == k)
            continue;
        const auto mCharacters = text::graphemes(m);
        const bool kIsShorter = kCharacters.size() <= mCharacters.size();
        const QString &shorter = kIsShorter ? k : m;
        const QString &longer = kIsShorter ? m : k;
        const size_t shorterCount = std::min(kCharacters.size(), mCharacters.size());
        if (shorterCount < minimumComparedCharacters)
            continue;
        int score = 0;
        if (text::hasPrefix(longer, shorter) || text::hasSuffix(longer, shorter))
            score = affixScore;
        else if (shorterCount > minimumCharactersForNearMiss && editDistance(kCharacters, mCharacters) <= 1)
            score = nearMissScore;
        else
            continue;
        found.emplace_back(score, std::move(*n));
    }

    std::stable_sort(found.begin(), found.end(), [](const auto &a, const auto &b) {
        if (a.first != b.first)
            return a.first > b.first;
        return text::compareCodePointOrder(a.second, b.second) < 0;
    });
    std::vector<QString> out;
    out.reserve(found.size());
    for (auto &candidate : found)
        out.push_back(std::move(candidate.second));
    return out;
}

} // namespace vossel::TagMergeSuggestions
