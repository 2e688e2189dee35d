#include "VosselCore/Note/NoteTagPayload.h"
#include "VosselCore/Note/NoteTagRules.h"
#include "VosselCore/SecureCard/SecureCardEnvelope.h"

#include "TagTestSupport.h"

using namespace vossel;
using namespace vossel::tagtest;

namespace {

Tags numbered(const QString &prefix, int count)
{
    Tags out;
    for (int i = 0; i < count; ++i)
        out.push_back(prefix + QString::number(i));
    return out;
}

// What the database's guard on secure cards accepts: "[]" or values equal to manual
// tags, with nothing else in the policy.
bool meetsSecureCardStoredForm(const Note &note)
{
    if (!note.tagPolicy)
        return note.tags.empty();
    const NoteTagPolicy &p = *note.tagPolicy;
    return p.manualTags == note.tags && p.suppressedTags.empty() && !p.attachmentTags && !p.namedTags
        && !p.fieldTags && !p.climberTags && !p.representativeTag;
}

} // namespace

// --- add ---

TEST(NoteTagEdits, AddingAShownTagMakesItManualAndUnsuppressed)
{
    Note note = memo({"tea"}, policy({}, {"TEA"}));
    EXPECT_TRUE(NoteTagRules::add("#Tea", note));
    EXPECT_EQ(note.tags, Tags{"tea"});
    EXPECT_EQ(note.tagPolicy->manualTags, Tags{"tea"});
    EXPECT_TRUE(note.tagPolicy->suppressedTags.empty());
}

TEST(NoteTagEdits, AddingToAFullMemoOnlyAcceptsShownTags)
{
    Note note = memo(numbered("t", 20));
    const Note before = note;
    EXPECT_FALSE(NoteTagRules::add("new", note));
    EXPECT_EQ(note, before);
    EXPECT_TRUE(NoteTagRules::add("T5", note));
    EXPECT_EQ(note.tags, numbered("t", 20));
}

TEST(NoteTagEdits, AddingARefusedTagChangesNothing)
{
    const Note before = memo({"a"});
    for (const QString &refused : {QString(""), QString("###")}) {
        Note note = before;
        EXPECT_FALSE(NoteTagRules::add(refused, note));
        EXPECT_EQ(note, before);
    }
}

TEST(NoteTagEdits, AddingCreatesAPolicyOfAllShownTags)
{
    Note note = memo({"a", "b"});
    EXPECT_TRUE(NoteTagRules::add("c", note));
    EXPECT_EQ(note.tags, (Tags{"a", "b", "c"}));
    EXPECT_EQ(note.tagPolicy, policy({"a", "b", "c"}));
}

TEST(NoteTagEdits, AddingKeepsTheRepresentativeTagFirst)
{
    NoteTagPolicy p = policy({"b"});
    p.representativeTag = "b";
    Note note = memo({"a", "b"}, p);
    EXPECT_TRUE(NoteTagRules::add("c", note));
    EXPECT_EQ(note.tags, (Tags{"b", "a", "c"}));
    EXPECT_EQ(note.tagPolicy->representativeTag, QString("b"));
    EXPECT_FALSE(note.tagPolicy->namedTags);
}

// --- remove ---

TEST(NoteTagEdits, RemovingDropsTheTagAndRecordsItsSuppression)
{
    NoteTagPolicy p = policy({"tea", "x"});
    p.climberTags = Tags{"c"};
    Note note = memo({"tea", "x", "c"}, p);
    NoteTagRules::remove("TEA", note);
    EXPECT_EQ(note.tags, (Tags{"x", "c"}));
    EXPECT_EQ(note.tagPolicy->manualTags, Tags{"x"});
    EXPECT_EQ(note.tagPolicy->suppressedTags, Tags{"TEA"});
    EXPECT_EQ(note.tagPolicy->climberTags, Tags{"c"});

    NoteTagRules::remove("c", note);
    EXPECT_EQ(note.tagPolicy->climberTags, std::nullopt);
}

TEST(NoteTagEdits, RemovingATagThatIsNotShownStillSuppressesIt)
{
    Note note = memo({"a"});
    NoteTagRules::remove("later", note);
    EXPECT_EQ(note.tags, Tags{"a"});
    EXPECT_EQ(note.tagPolicy, policy({"a"}, {"later"}));
}

TEST(NoteTagEdits, RemovingTheRepresentativeTagClearsIt)
{
    NoteTagPolicy p = policy({"a", "b"});
    p.representativeTag = "a";
    Note note = memo({"a", "b"}, p);
    NoteTagRules::remove("a", note);
    EXPECT_EQ(note.tagPolicy->representativeTag, std::nullopt);
}

TEST(NoteTagEdits, RemovingARefusedTextChangesNothing)
{
    Note note = memo({"a"});
    const Note before = note;
    NoteTagRules::remove("  #  ", note);
    EXPECT_EQ(note, before);
}

TEST(NoteTagEdits, SecureCardsRecordNoSuppression)
{
    Note note = secureMemo({"tea", "b"}, policy({"tea", "b"}));
    NoteTagRules::remove("TEA", note);
    EXPECT_EQ(note.tags, Tags{"b"});
    EXPECT_EQ(note.tagPolicy, policy({"b"}));
    EXPECT_TRUE(meetsSecureCardStoredForm(note));
}

// --- rename ---

TEST(NoteTagEdits, RenameRefusesSameKeysRefusedTextsAndHiddenTags)
{
    const Note before = memo({"tea", "b"});
    for (const auto &[from, to] : std::vector<std::pair<QString, QString>>{
             {"tea", "Tea"}, {"tea", "#tea"}, {"", "x"}, {"tea", "#"}, {"missing", "x"}}) {
        Note note = before;
        EXPECT_FALSE(NoteTagRules::rename(from, to, note)) << from.toStdString() << " -> " << to.toStdString();
        EXPECT_EQ(note, before);
    }
}

TEST(NoteTagEdits, RenamingIntoAnExistingTagMerges)
{
    Note note = memo({"a", "b"});
    EXPECT_TRUE(NoteTagRules::rename("a", "b", note));
    EXPECT_EQ(note.tags, Tags{"b"});
    EXPECT_FALSE(note.tagPolicy);
}

TEST(NoteTagEdits, RenameChangesOnlyWhatItRenamesInTheStoredPolicy)
{
    NoteTagPolicy p{{"old", "m"}, {"gone", "gone"}, Tags{"Photo"}, Tags{"old"}, Tags{"f"}, Tags{"c", "old"}, QString("OLD")};
    Note note = memo({"OLD", "m", "c", "f"}, p);
    EXPECT_TRUE(NoteTagRules::rename("old", "new", note));
    EXPECT_EQ(note.tags, (Tags{"new", "m", "c", "f"}));
    const NoteTagPolicy &renamed = *note.tagPolicy;
    EXPECT_EQ(renamed.manualTags, (Tags{"new", "m"}));
    EXPECT_EQ(renamed.suppressedTags, (Tags{"gone", "gone"}));
    EXPECT_EQ(renamed.attachmentTags, Tags{"Photo"});
    EXPECT_EQ(renamed.namedTags, Tags{"new"});
    EXPECT_EQ(renamed.fieldTags, Tags{"f"});
    EXPECT_EQ(renamed.climberTags, Tags{"c"});
    EXPECT_EQ(renamed.representativeTag, QString("new"));
}

TEST(NoteTagEdits, RenameCutsTheShownListToTwentyTags)
{
    Tags tags = numbered("t", 22);
    Note note = memo(tags);
    EXPECT_TRUE(NoteTagRules::rename("t0", "x", note));
    ASSERT_EQ(note.tags.size(), 20u);
    EXPECT_EQ(note.tags.front(), "x");
}

// --- reorder ---

TEST(NoteTagEdits, ReorderKeepsShownTextsAndMakesTheLeadRepresentative)
{
    Note note = memo({"a", "b", "c"}, policy({"a"}));
    EXPECT_TRUE(NoteTagRules::reorder({"C", "a", "b"}, note));
    EXPECT_EQ(note.tags, (Tags{"c", "a", "b"}));
    EXPECT_EQ(note.tagPolicy->manualTags, (Tags{"c", "a"}));
    EXPECT_EQ(note.tagPolicy->representativeTag, QString("c"));
}

TEST(NoteTagEdits, ReorderRefusesADifferentSetOfTags)
{
    const Note before = memo({"a", "b", "c"});
    for (const Tags &wanted : {Tags{"a", "b"}, Tags{"a", "b", "c", "d"}, Tags{}, Tags{"#", ""}}) {
        Note note = before;
        EXPECT_FALSE(NoteTagRules::reorder(wanted, note));
        EXPECT_EQ(note, before);
    }
}

TEST(NoteTagEdits, ReorderKeepsTheStoredAnalysisTags)
{
    NoteTagPolicy p = policy({"a"});
    p.namedTags = Tags{"b"};
    p.fieldTags = Tags{};
    Note note = memo({"a", "b"}, p);
    EXPECT_TRUE(NoteTagRules::reorder({"b", "a"}, note));
    EXPECT_EQ(note.tagPolicy->namedTags, Tags{"b"});
    EXPECT_EQ(note.tagPolicy->fieldTags, Tags{});
    EXPECT_EQ(note.tagPolicy->manualTags, (Tags{"b", "a"}));
}

TEST(NoteTagEdits, ReorderingASecureCardKeepsItsStoredFormValid)
{
    Note note = secureMemo({"a", "b", "c"}, policy({"a", "b", "c"}));
    EXPECT_TRUE(NoteTagRules::reorder({"c", "a", "b"}, note));
    EXPECT_EQ(note.tags, (Tags{"c", "a", "b"}));
    EXPECT_EQ(note.tagPolicy, policy({"c", "a", "b"}));
    EXPECT_TRUE(meetsSecureCardStoredForm(note));
    EXPECT_NO_THROW(SecureCardEnvelope::validatePublicTags(note.tags, note.tagPolicy));
}

TEST(NoteTagEdits, UserEditsOnASecureCardKeepItsStoredFormValid)
{
    Note note = secureMemo({});
    EXPECT_TRUE(NoteTagRules::add("a", note));
    EXPECT_TRUE(NoteTagRules::add("b", note));
    EXPECT_TRUE(NoteTagRules::reorder({"b", "a"}, note));
    EXPECT_TRUE(NoteTagRules::rename("a", "z", note));
    NoteTagRules::remove("b", note);
    EXPECT_EQ(note.tags, Tags{"z"});
    EXPECT_TRUE(meetsSecureCardStoredForm(note));
    EXPECT_NO_THROW(SecureCardEnvelope::validatePublicTags(note.tags, note.tagPolicy));
}

// --- AI tags ---

TEST(NoteTagEdits, AITagsReplaceEarlierAITags)
{
    Note note = memo({"a", "x"}, policy({"a"}));
    NoteTagRules::applyAI({"b", "c"}, {}, {}, note);
    EXPECT_EQ(note.tags, (Tags{"a", "b", "c"}));
    EXPECT_EQ(note.tagPolicy->namedTags, std::nullopt);
    EXPECT_EQ(note.tagPolicy->fieldTags, std::nullopt);
}

TEST(NoteTagEdits, AITagsNeverBringBackASuppressedTag)
{
    Note note = memo({"a"}, policy({"a"}, {"Gone"}));
    NoteTagRules::applyAI({"gone", "b"}, {}, {}, note);
    EXPECT_EQ(note.tags, (Tags{"a", "b"}));
}

TEST(NoteTagEdits, AITagsFillOnlyTheFreePlaces)
{
    Note note = memo(numbered("m", 5), policy(numbered("m", 5)));
    NoteTagRules::applyAI(numbered("ai", 30), {}, {}, note);
    Tags expected = numbered("m", 5);
    for (int i = 0; i < 15; ++i)
        expected.push_back("ai" + QString::number(i));
    EXPECT_EQ(note.tags, expected);
}

TEST(NoteTagEdits, AITagsBeyondTheHundredthAreIgnored)
{
    Tags ai(100, "dup");
    ai.push_back("late");
    Note note = memo({});
    NoteTagRules::applyAI(ai, {}, {}, note);
    EXPECT_EQ(note.tags, Tags{"dup"});
}

TEST(NoteTagEdits, AIRecordsOnlyShownNamedAndFieldTags)
{
    Note note = memo({}, policy({}));
    NoteTagRules::applyAI({"b", "c"}, {"B", "hidden"}, {"#c", "c"}, note);
    EXPECT_EQ(note.tagPolicy->namedTags, Tags{"B"});
    EXPECT_EQ(note.tagPolicy->fieldTags, Tags{"c"});

    NoteTagRules::applyAI({"b"}, {"x"}, {}, note);
    EXPECT_EQ(note.tagPolicy->namedTags, std::nullopt);
}

TEST(NoteTagEdits, EmptyAIListsKeepManualVideoAndClimberTags)
{
    NoteTagPolicy p = policy({"m"});
    p.attachmentTags = Tags{"Youtube"};
    p.climberTags = Tags{"c"};
    Note note = memo({"m", "Youtube", "ai", "c"}, p);
    NoteTagRules::applyAI({}, {}, {}, note);
    EXPECT_EQ(note.tags, (Tags{"m", "Youtube", "c"}));
    EXPECT_EQ(note.tagPolicy->climberTags, Tags{"c"});
}

// --- climber tags ---

TEST(NoteTagEdits, ClimberClaimsOnlyTagsNoOtherSourceShows)
{
    Note note = memo({"p"}, policy({}));
    NoteTagRules::applyClimber({"p"}, note);
    EXPECT_EQ(note.tags, Tags{"p"});
    EXPECT_EQ(note.tagPolicy->climberTags, std::nullopt);

    NoteTagRules::applyClimber({"q"}, note);
    EXPECT_EQ(note.tags, (Tags{"p", "q"}));
    EXPECT_EQ(note.tagPolicy->climberTags, Tags{"q"});

    NoteTagRules::applyClimber({}, note);
    EXPECT_EQ(note.tags, Tags{"p"});
    EXPECT_EQ(note.tagPolicy->climberTags, std::nullopt);
}

TEST(NoteTagEdits, ClimberKeepsTheShownSpellingOfATag)
{
    NoteTagPolicy p = policy({});
    p.climberTags = Tags{"Q"};
    Note note = memo({"Q"}, p);
    NoteTagRules::applyClimber({"q"}, note);
    EXPECT_EQ(note.tags, Tags{"Q"});
    EXPECT_EQ(note.tagPolicy->climberTags, Tags{"Q"});
}

TEST(NoteTagEdits, ClimberMayShareTheVideoTag)
{
    NoteTagPolicy p = policy({"a"});
    p.attachmentTags = Tags{"Youtube"};
    Note note = memo({"a", "Youtube"}, p);
    NoteTagRules::applyClimber({"youtube"}, note);
    EXPECT_EQ(note.tags, (Tags{"a", "Youtube"}));
    EXPECT_EQ(note.tagPolicy->climberTags, Tags{"Youtube"});

    NoteTagRules::updateAttachmentTags(false, note);
    EXPECT_EQ(note.tags, (Tags{"a", "Youtube"}));
    EXPECT_EQ(note.tagPolicy->attachmentTags, std::nullopt);
    EXPECT_EQ(note.tagPolicy->climberTags, Tags{"Youtube"});
}

TEST(NoteTagEdits, ClimberFiltersTheStoredAnalysisTags)
{
    NoteTagPolicy p = policy({});
    p.namedTags = Tags{"p", "gone"};
    p.climberTags = Tags{"gone"};
    Note note = memo({"p", "gone"}, p);
    NoteTagRules::applyClimber({}, note);
    EXPECT_EQ(note.tags, Tags{"p"});
    EXPECT_EQ(note.tagPolicy->namedTags, Tags{"p"});
    EXPECT_EQ(note.tagPolicy->fieldTags, std::nullopt);
}

// --- video tag ---

TEST(NoteTagEdits, VideoTagFollowsTheUsersTags)
{
    Note note = memo({"a", "c", "b"}, policy({"a", "b"}));
    NoteTagRules::updateAttachmentTags(true, note);
    EXPECT_EQ(note.tags, (Tags{"a", "b", "Youtube", "c"}));
    EXPECT_EQ(note.tagPolicy->attachmentTags, Tags{"Youtube"});

    NoteTagRules::updateAttachmentTags(false, note);
    EXPECT_EQ(note.tags, (Tags{"a", "b", "c"}));
    EXPECT_EQ(note.tagPolicy->attachmentTags, std::nullopt);
}

TEST(NoteTagEdits, SuppressedVideoTagIsNotShown)
{
    Note note = memo({"a", "b", "c"}, policy({"a", "b"}, {"YouTube"}));
    NoteTagRules::updateAttachmentTags(true, note);
    EXPECT_EQ(note.tags, (Tags{"a", "b", "c"}));
    EXPECT_EQ(note.tagPolicy->attachmentTags, std::nullopt);
}

TEST(NoteTagEdits, NoVideoOnAMemoThatNeverHadOneChangesNothing)
{
    for (const Note &before : {memo({"b", "a"}), memo({"b", "a"}, policy({"a"}))}) {
        Note note = before;
        NoteTagRules::updateAttachmentTags(false, note);
        EXPECT_EQ(note, before);
    }
}

TEST(NoteTagEdits, DerivedSourcesLeaveSecureCardsAlone)
{
    const Note before = secureMemo({"a"}, policy({"a"}));
    Note note = before;
    NoteTagRules::applyAI({"x"}, {"x"}, {}, note);
    NoteTagRules::applyClimber({"y"}, note);
    NoteTagRules::updateAttachmentTags(true, note);
    EXPECT_EQ(note, before);
}

TEST(NoteTagEdits, DerivedSourcesCreateAPolicyOfTheFormerShownTags)
{
    const Tags former = {"a", "A", "", "b"};
    Note ai = memo(former);
    NoteTagRules::applyAI({}, {}, {}, ai);
    Note climber = memo(former);
    NoteTagRules::applyClimber({}, climber);
    Note video = memo(former);
    NoteTagRules::updateAttachmentTags(true, video);
    for (const Note *note : {&ai, &climber, &video}) {
        ASSERT_TRUE(note->tagPolicy);
        EXPECT_EQ(note->tagPolicy->manualTags, (Tags{"a", "b"}));
    }
    EXPECT_EQ(video.tags, (Tags{"a", "b", "Youtube"}));
}

TEST(NoteTagEdits, EditedPoliciesSurviveTheStoredForm)
{
    Note note = memo({"a"});
    NoteTagRules::add("b", note);
    NoteTagRules::remove("c", note);
    NoteTagRules::updateAttachmentTags(true, note);
    NoteTagRules::applyClimber({"d"}, note);
    NoteTagRules::applyAI({"e"}, {"e"}, {}, note);
    NoteTagRules::reorder({"b", "a", "Youtube", "d", "e"}, note);
    const NoteTagPayload stored = NoteTagPayload::decodeStored(NoteTagPayload::storedText(note));
    EXPECT_EQ(stored.values, note.tags);
    EXPECT_EQ(stored.policy, note.tagPolicy);
    EXPECT_EQ(note.tags, (Tags{"b", "a", "Youtube", "d", "e"}));
}
