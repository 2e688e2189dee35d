#include "VosselCore/Note/Note.h"
#include "VosselCore/Note/NoteTagRules.h"
#include "vossel/NoteEditor/NoteOriginBands.h"
#include "vossel/NoteEditor/NoteTagEditor.h"

#include <QLabel>
#include <gtest/gtest.h>

using namespace vossel;

namespace {
struct TagModel
{
    Note memo;
    bool store = true;
    NoteTagServices services()
    {
        NoteTagServices s;
        s.hasStore = [this] { return store; };
        s.note = [this](const QUuid &id) -> std::optional<Note> {
            if (id == memo.id)
                return memo;
            return std::nullopt;
        };
        s.addTag = [this](const QString &tag, const QUuid &) { return NoteTagRules::add(tag, memo); };
        s.removeTag = [this](const QString &tag, const QUuid &) { NoteTagRules::remove(tag, memo); };
        return s;
    }
};
} // namespace

TEST(NoteTagEditor, ManualChipsComeFirstAndAddsFollowTheRules)
{
    TagModel model;
    model.memo.id = QUuid::createUuid();
    model.memo.tags = {QStringLiteral("가족"), QStringLiteral("여행")};
    NoteTagEditor editor(model.services(), model.memo.id, nullptr, 8);
    model.memo.tagPolicy = NoteTagPolicy{};
    model.memo.tagPolicy->manualTags = {QStringLiteral("여행")};
    EXPECT_EQ(NoteTagEditor::displayTags(model.memo),
              (std::vector<NoteTagEditor::DisplayTag>{{"여행", true}, {"가족", false}}));

    editor.setDraft(QStringLiteral("   "));
    editor.addTypedTag();
    EXPECT_FALSE(editor.submissionFailed());
    editor.setDraft(QStringLiteral("## 주말   계획 "));
    editor.addTypedTag();
    EXPECT_TRUE(editor.draft().isEmpty());
    const auto afterAdd = NoteTagEditor::displayTags(model.memo);
    ASSERT_EQ(afterAdd.size(), 3u);
    EXPECT_EQ(afterAdd.at(1), (NoteTagEditor::DisplayTag{"주말 계획", true}));
    EXPECT_EQ(afterAdd.at(2), (NoteTagEditor::DisplayTag{"가족", false}));

    editor.setDraft(QString(200, u'가'));
    EXPECT_EQ(editor.draft().size(), 120);
    editor.addTypedTag();
    EXPECT_TRUE(editor.submissionFailed());
    EXPECT_EQ(editor.draft().size(), 120);
    editor.setDraft(QStringLiteral("a"));
    EXPECT_FALSE(editor.submissionFailed());
    editor.addTypedTag();
    editor.setNoteID(QUuid::createUuid());
    EXPECT_TRUE(editor.draft().isEmpty());

    model.store = false;
    editor.setNoteID(model.memo.id);
    editor.setDraft(QStringLiteral("닫힘"));
    editor.addTypedTag();
    EXPECT_EQ(editor.draft(), QStringLiteral("닫힘"));
    EXPECT_FALSE(editor.submissionFailed());
}

TEST(NotePairThoughtOriginView, LinksKeepTheirNumbers)
{
    const QUuid gone = QUuid::createUuid(), kept = QUuid::createUuid();
    auto holds = [&](const QUuid &id) { return id == kept; };
    EXPECT_EQ(NotePairThoughtOriginView::sourceLinks({gone, kept}, holds),
              (std::vector<NotePairThoughtOriginView::SourceLink>{{1, kept}}));
    std::vector<QUuid> opened;
    NotePairThoughtOriginView::Services services;
    services.holdsSuggestionNote = holds;
    services.noteExists = [&](const QUuid &id) { return id == kept; };
    services.openWindow = [&](const QUuid &id) { opened.push_back(id); };
    NotePairThoughtOriginView band(services, {gone, kept});
    band.openSource(gone);
    band.openSource(kept);
    EXPECT_EQ(opened, std::vector<QUuid>{kept});
}

TEST(NoteReadingOriginView, ThoughtBlockOnlyForARealPromptAndDetailsStartClosed)
{
    NoteReadingOrigin origin;
    origin.reading.text = QStringLiteral("천천히 가도 괜찮다.");
    origin.reading.prompt = QStringLiteral("  \n");
    NoteReadingOriginView band(origin);
    EXPECT_FALSE(band.isExpanded());
    EXPECT_FALSE(band.findChild<QLabel *>(QStringLiteral("editor-reading-origin-prompt")));
    origin.reading.prompt = QStringLiteral("오늘 천천히 한 일은?");
    NoteReadingOriginView withPrompt(origin);
    EXPECT_TRUE(withPrompt.findChild<QLabel *>(QStringLiteral("editor-reading-origin-prompt")));
}
