#include "VosselCore/Goal/NoteRecordReading.h"

#include "VosselCore/Base/IcuRegex.h"
#include "VosselCore/Base/UnicodeText.h"

#include <cmath>

namespace vossel {

namespace {

struct AmountPattern
{
    QString unit;
    std::optional<IcuRegex> regex; // absent when the pattern does not compile: skipped
    double multiplier;
};

const std::vector<AmountPattern> &amountPatterns()
{
    static const std::vector<AmountPattern> patterns = [] {
        const auto make = [](const char16_t *unit, const char16_t *pattern, double multiplier) {
            return AmountPattern{QString::fromUtf16(unit),
                                 IcuRegex::compile(QString::fromUtf16(pattern), IcuRegex::caseInsensitive),
                                 multiplier};
        };
        return std::vector<AmountPattern>{
            make(u"km", uR"re((\d{1,3}(?:\.\d)?)\s*(?:km|킬로|키로))re", 1),
            make(u"분", uR"re((\d{1,3})\s*시간)re", 60),
            make(u"분", uR"re((\d{1,4})\s*분)re", 1),
            make(u"쪽", uR"re((\d{1,4})\s*(?:쪽|페이지|p\b))re", 1),
            make(u"걸음", uR"re((\d{3,6})\s*(?:걸음|보))re", 1),
            make(u"세트", uR"re((\d{1,3})\s*세트)re", 1),
            make(u"회", uR"re((\d{1,4})\s*(?:회|번))re", 1),
            make(u"kg", uR"re((\d{1,3})\s*kg)re", 1),
        };
    }();
    return patterns;
}

std::vector<QString> texts(std::initializer_list<const char16_t *> list)
{
    std::vector<QString> out;
    for (const char16_t *s : list)
        out.push_back(QString::fromUtf16(s));
    return out;
}

bool containsAny(const QString &text, const std::vector<QString> &words)
{
    for (const QString &w : words)
        if (text.contains(w))
            return true;
    return false;
}

// A decimal number of ASCII digits with at most one point; a digit of another script
// matched by \d cannot be read.
std::optional<double> decimal(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    for (const QChar c : text)
        if (!((c >= u'0' && c <= u'9') || c == u'.'))
            return std::nullopt;
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

} // namespace

const std::vector<NoteRecordReading::Activity> &NoteRecordReading::activities()
{
    static const std::vector<Activity> list{
        {QStringLiteral("running"), texts({u"달리", u"달렸", u"달림", u"뛰었", u"뛰기", u"러닝", u"조깅", u"마라톤", u"run"})},
        {QStringLiteral("reading"), texts({u"읽었", u"읽음", u"읽기", u"독서", u"완독"})},
        {QStringLiteral("walking"), texts({u"걸었", u"걷기", u"걸음", u"산책", u"만보", u"walk"})},
        {QStringLiteral("swimming"), texts({u"수영", u"swim"})},
        {QStringLiteral("cycling"), texts({u"자전거", u"라이딩", u"cycling"})},
        {QStringLiteral("hiking"), texts({u"등산", u"산행", u"트레킹"})},
        {QStringLiteral("strength"), texts({u"헬스", u"근력", u"웨이트", u"스쿼트", u"푸시업", u"팔굽혀", u"플랭크"})},
        {QStringLiteral("study"), texts({u"공부", u"강의", u"수업 들", u"study"})},
        {QStringLiteral("meditation"), texts({u"명상", u"호흡", u"요가"})},
        {QStringLiteral("writing"), texts({u"글쓰기", u"블로그", u"에세이"})},
    };
    return list;
}

const std::vector<QString> &NoteRecordReading::doneMarkers()
{
    static const std::vector<QString> list =
        texts({u"했다", u"했음", u"했어", u"했고", u"했습니다", u"완료", u"마쳤", u"끝냈", u"달렸", u"달림",
               u"뛰었", u"읽었", u"읽음", u"걸었", u"다녀왔", u"다녀옴", u"탔다", u"탔음", u"올랐", u"썼다"});
    return list;
}

const std::vector<QString> &NoteRecordReading::planMarkers()
{
    static const std::vector<QString> list =
        texts({u"목표", u"예정", u"계획", u"할 거", u"할거", u"해야", u"하자", u"하기로", u"내일", u"다음 주", u"다음주"});
    return list;
}

std::optional<QString> NoteRecordReading::activityIn(QStringView in)
{
    const QString text = text::lowercased(in);
    for (const Activity &a : activities())
        for (const QString &word : a.words)
            if (text.contains(word))
                return a.identifier;
    return std::nullopt;
}

std::optional<NoteRecordReading> NoteRecordReading::read(const QString &title, const QString &body)
{
    const QString text = text::lowercased(title + QLatin1Char('\n') + body);
    if (!containsAny(text, doneMarkers()) || containsAny(text, planMarkers()))
        return std::nullopt;
    const std::optional<QString> found = activityIn(text);
    for (const AmountPattern &pattern : amountPatterns()) {
        if (!pattern.regex)
            continue;
        const auto match = pattern.regex->firstMatch(text);
        if (!match || match->groups.size() < 2 || !match->groups[1].found())
            continue;
        const auto value = decimal(match->captured(text, 1));
        if (!value || !(*value > 0))
            continue;
        const auto amount = std::int64_t(std::round(*value * pattern.multiplier));
        return NoteRecordReading{found, amount, pattern.unit};
    }
    if (found)
        return NoteRecordReading{found, std::nullopt, std::nullopt};
    return std::nullopt;
}

std::optional<QString> NoteRecordReading::normalizedUnit(QStringView raw)
{
    qsizetype begin = 0, end = raw.size();
    while (begin < end && (raw[begin] == u' ' || raw[begin] == u'\t'))
        ++begin;
    while (end > begin && (raw[end - 1] == u' ' || raw[end - 1] == u'\t'))
        --end;
    const QString unit = text::lowercased(raw.mid(begin, end - begin));
    static const std::vector<std::pair<QString, std::vector<QString>>> table{
        {QStringLiteral("km"), texts({u"km", u"킬로", u"킬로미터", u"키로"})},
        {QString::fromUtf16(u"쪽"), texts({u"쪽", u"페이지", u"p", u"page", u"pages"})},
        {QString::fromUtf16(u"분"), texts({u"분", u"min", u"minutes"})},
        {QString::fromUtf16(u"회"), texts({u"회", u"번"})},
        {QString::fromUtf16(u"걸음"), texts({u"걸음", u"보"})},
        {QString::fromUtf16(u"세트"), texts({u"세트"})},
        {QStringLiteral("kg"), texts({u"kg"})},
    };
    for (const auto &[canonical, accepted] : table)
        for (const QString &a : accepted)
            if (unit == a)
                return canonical;
    return std::nullopt;
}

} // namespace vossel
