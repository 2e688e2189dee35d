#include "VosselCore/Note/NoteTagCandidate.h"

#include "VosselCore/Base/IcuRegex.h"
#include "VosselCore/Base/UnicodeText.h"

#include <QSet>
#include <QString>
#include <algorithm>
#include <unicode/uchar.h>
#include <vector>

namespace vossel::NoteTagCandidate {

namespace {

// Longest candidate, in UTF-8 bytes.
constexpr qsizetype maximumUTF8Bytes = 256;

// Hangul syllables: U+AC00 + (initial × 21 + medial) × 28 + final.
constexpr char32_t firstHangulSyllable = 0xAC00;
constexpr char32_t lastHangulSyllable = 0xD7A3;
constexpr char32_t hangulFinalCount = 28;
// Final consonants ㄴ, ㄹ and ㅁ, which mark adnominal and nominal verb forms.
constexpr char32_t finalNieun = 4;
constexpr char32_t finalRieul = 8;
constexpr char32_t finalMieum = 16;

constexpr char16_t stopWordsText[] =
    u"그대로 안에 않은 않는 않고 이미 있어서 없어서 읽지 하지 않지 아직 다시 또한 그리고 그래서 수 것 때 안 못 뿐 뿐인데 듯 아주 이렇게 저렇게 그렇게 하나 둘 "
    u"셋 넷 다섯 여섯 일곱 여덟 아홉 열 하나씩 둘씩 셋씩 한 두 세 네 몇 개 가지 one two three four five six seven eight nine "
    u"ten 하지만 또는 것은 것을 것이 하는 하기 위해 통해 대한 관한 같이 함께 만큼 때문에 따라서 여기 저기 이것 그것 저것 그런 이런 저런 어떤 해당 같은 다른 "
    u"모두 각각 여러 모든 서로 그냥 정말 너무 조금 많이 먼저 계속 나중 한번 우리 나의 나를 나는 내가 너의 제가 저는 저의 새로운 있는 없는 있던 없던 했던 하던 "
    u"된다는 된다고 그런데 그러면 그러니 그래도 그러고 그러니까 the and but for are you our its all any some more most "
    u"much many to of an as at by in on or so up us we me my it is if be he she his her him whom "
    u"who why how about with without from into onto over under before after again also then than "
    u"that this these those there here they them their your yours ours have has had having been "
    u"being were was will would could should shall can may might must not yes no very just only "
    u"really other another each both such";

constexpr char16_t commonWordsText[] =
    u"메모 노트 기록 생각 사람 오늘 내일 어제 일상 마음 내용 이야기 제목 본문 관련 정리 확인 참고 예정 계획 방법 문제 경우 부분 정도 이번 다음 지금 좋은 좋다 "
    u"좋은데 많은 많다 작은 크다 크게 보다 싶은 싶다 하루 매일 아침 주말 다음번 필요 있음 없음 완료 변경 수정 작업 사용 진행 결과 사항 설계 새로 초기 최종 "
    u"실제 test tests example examples memo note notes thought thoughts people today tomorrow "
    u"yesterday content title body thing things something anything everything nothing make made "
    u"doing done do does did get got update updated change changed check checking use used using "
    u"need needs work working plan plans new old good bad great nice better best little big "
    u"small large long short first second last next day days week weekend morning evening soon "
    u"later";

constexpr char16_t predicateEndingsText[] =
    u"하다 한다 했다 된다 됐다 있다 없다 였다 이다 었다 았다 겠다 간다 쓴다 는다 본다 준다 온다 갔다 봤다 셨다 겼다 켰다 냈다 합니다 습니다 입니다 됩니다 해요 "
    u"돼요 어요 아요 네요 군요 하고 해서 하면 하려고 하기 하는 되는 되는지 하는지 했음 있어서 없어서 않아서 있지만 없지만 않지만 했지만 하면서 했으며 했는데 "
    u"있는데 없는데 않는데 이라고 이라고는 이라는 한다고 됐고 했고 었고 았고 었지만 았지만 었는데 았는데 었으면 았으면 었던 았던 되지 하지 되어 돼서 해줘 해주세요 "
    u"해달라 해보자";

constexpr char16_t connectiveEndingsText[] =
    u"지 은 는 을 고 어 아 어서 아서 지만 나 니 냐 나요 니까 려고 면 으면 자 줘 봐 듯 던";

constexpr char16_t predicateStemsText[] =
    u"하 되 있 없 않 읽 쓰 보 먹 듣 만들 만드 주 받 알 모르 가 오 살 시키 보여 느끼 배우 생각하";

constexpr char16_t particlesText[] =
    u"으로부터 에서부터 에게서는 에서는 으로는 에게서 과는 와는 에는 까지 부터 처럼 보다 으로 에서 에게 한테 을 를 의 에 과 와 이 가 은 는 로 도 만";

constexpr char16_t strongParticlesText[] =
    u"으로부터 에서부터 에게서는 에서는 으로는 에게서 과는 와는 에는 까지 부터 처럼 보다 으로 에서 에게 한테 을 를 의 에 은 는";

constexpr char16_t knownTermsText[] =
    u"접근성 달리기 러닝 글쓰기 작문 독서 여행 강아지 고양이 사료 커피 사진 요리";

constexpr char16_t topicNounsText[] =
    u"조사 전략 준비 계획 정리 기록 후기 방법 검토 점검 분석 개선 소개 개요 가이드 방안 연구 비교 기획 일지 메모 노트";

std::vector<QString> wordsOf(const char16_t *text)
{
    std::vector<QString> words;
    for (const QString &word : QString::fromUtf16(text).split(u' ', Qt::SkipEmptyParts))
        words.push_back(word);
    return words;
}

QSet<QString> setOf(const char16_t *text)
{
    QSet<QString> set;
    for (const QString &word : wordsOf(text))
        set.insert(word);
    return set;
}

struct Tables
{
    QSet<QString> stopWords = setOf(stopWordsText);
    QSet<QString> commonWords = setOf(commonWordsText); // only ever consulted through the union below
    QSet<QString> extendedStopWords = stopWords + commonWords;
    std::vector<QString> predicateEndings = wordsOf(predicateEndingsText);
    std::vector<QString> connectiveEndings = wordsOf(connectiveEndingsText);
    QSet<QString> predicateStems = setOf(predicateStemsText);
    std::vector<QString> particles = wordsOf(particlesText);
    QSet<QString> strongParticles = setOf(strongParticlesText);
    QSet<QString> knownTerms = setOf(knownTermsText);
    QSet<QString> topicNouns = setOf(topicNounsText);
    IcuRegex counterPattern = IcuRegex::constant(
        QStringLiteral("^[0-9][0-9,.]*(?:개|곳|명|회|번|건|장|대|원|시간|분|초|년|개월|일|주)$"));
};

const Tables &tables()
{
    static const Tables built; // thread-safe one-time initialisation
    return built;
}

bool isLetterScalar(char32_t c)
{
    return (U_GET_GC_MASK(c) & (U_GC_L_MASK | U_GC_M_MASK)) != 0;
}

bool isAlphanumericScalar(char32_t c)
{
    return (U_GET_GC_MASK(c) & (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK)) != 0;
}

bool isTokenCharacter(QStringView character)
{
    if (character == u"+" || character == u"#" || character == u"." || character == u"-")
        return true;
    const auto scalars = text::scalars(character.first(std::min<qsizetype>(character.size(), 2)));
    if (scalars.empty())
        return false;
    return isLetterScalar(scalars.front()) || u_charType(UChar32(scalars.front())) == U_DECIMAL_DIGIT_NUMBER;
}

bool anyScalar(QStringView text, bool (*test)(char32_t))
{
    const auto scalars = text::scalars(text);
    return std::any_of(scalars.begin(), scalars.end(), test);
}

// Lower-cased and composed, the form in which words are looked up.
QString lookupForm(QStringView text)
{
    return text::nfc(text::lowercased(text));
}

// The text without its last `count` characters.
QString droppingLast(QStringView text, qsizetype count)
{
    return text::prefixGraphemes(text, text::graphemeCount(text) - count);
}

std::vector<QString> tokens(QStringView text)
{
    std::vector<QString> pieces(1);
    for (QStringView character : text::graphemes(text)) {
        if (isTokenCharacter(character))
            pieces.back().append(character);
        else
            pieces.emplace_back();
    }
    std::vector<QString> out;
    for (QString &piece : pieces) {
        const auto characters = text::graphemes(piece);
        const auto trimmable = [](QStringView c) { return c == u"." || c == u"-"; };
        size_t start = 0;
        size_t end = characters.size();
        while (start < end && trimmable(characters[start]))
            ++start;
        while (end > start && trimmable(characters[end - 1]))
            --end;
        QString trimmed;
        for (size_t i = start; i < end; ++i)
            trimmed.append(characters[i]);
        if (anyScalar(trimmed, isAlphanumericScalar))
            out.push_back(trimmed);
    }
    return out;
}

bool looksLikePredicate(const QString &lowered)
{
    const Tables &t = tables();
    if (t.stopWords.contains(lowered))
        return true;
    for (const QString &ending : t.predicateEndings)
        if (text::hasSuffix(lowered, ending))
            return true;
    for (const QString &ending : t.connectiveEndings)
        if (text::hasSuffix(lowered, ending)
            && t.predicateStems.contains(droppingLast(lowered, text::graphemeCount(ending))))
            return true;

    const auto scalars = text::scalars(lowered);
    if (scalars.empty())
        return false;
    const char32_t last = scalars.back();
    if (last < firstHangulSyllable || last > lastHangulSyllable)
        return false;
    const char32_t final = (last - firstHangulSyllable) % hangulFinalCount;
    if (final != finalNieun && final != finalRieul && final != finalMieum)
        return false;
    QString base = lowered;
    base.chop(1); // a Hangul syllable is one UTF-16 unit
    base.append(QChar(char16_t(last - final)));
    if (t.predicateStems.contains(base))
        return true;
    return (final == finalNieun || final == finalRieul) && text::graphemeCount(base) > 2
        && text::hasSuffix(base, u"하");
}

bool carriesParticle(const QString &token, const QSet<QString> &ownWords)
{
    const Tables &t = tables();
    for (const QString &particle : t.particles) {
        if (!text::hasSuffix(token, particle))
            continue;
        const qsizetype particleCount = text::graphemeCount(particle);
        const QString rest = droppingLast(token, particleCount);
        const qsizetype restCount = text::graphemeCount(rest);
        if (restCount == 1) {
            if (particleCount >= 2 && t.strongParticles.contains(particle))
                return true;
        } else if (restCount >= 2) {
            if (particle == u"가" && restCount >= 3 && text::hasSuffix(rest, u"자"))
                return true;
            if (t.strongParticles.contains(particle))
                return true;
            const auto scalars = text::scalars(rest);
            if (std::all_of(scalars.begin(), scalars.end(), [](char32_t c) { return c < 0x80; }))
                return true;
            const QString lowered = lookupForm(rest);
            if (ownWords.contains(lowered) || t.knownTerms.contains(lowered) || t.extendedStopWords.contains(lowered)
                || t.topicNouns.contains(lowered))
                return true;
        }
    }
    return false;
}

bool passes(const QString &token, const QSet<QString> &ownWords)
{
    const Tables &t = tables();
    const QString lowered = lookupForm(token);
    if (t.stopWords.contains(lowered))
        return false;
    if (looksLikePredicate(lowered))
        return false;
    if (t.counterPattern.matchesWhole(lowered))
        return false;
    if (carriesParticle(token, ownWords))
        return false;
    return anyScalar(token, isLetterScalar);
}

} // namespace

bool isMeaningful(QStringView text)
{
    // Every UTF-16 unit is at least one UTF-8 byte, so a long text is refused unmeasured.
    if (text.size() > maximumUTF8Bytes || text::utf8Length(text) > maximumUTF8Bytes)
        return false;
    const std::vector<QString> words = tokens(text);
    if (words.empty())
        return false;
    QSet<QString> ownWords;
    for (const QString &word : words)
        ownWords.insert(lookupForm(word));
    return std::all_of(words.begin(), words.end(), [&](const QString &word) { return passes(word, ownWords); });
}

} // namespace vossel::NoteTagCandidate
