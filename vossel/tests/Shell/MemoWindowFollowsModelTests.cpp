// A memo window over the real application model: text changed through the model by
// another view (a canvas card, the memo list) shows in the window at once, while the
// window's own typing is not thrown back at it.

#include "vossel/App/ModelClock.h"
#include "vossel/Shell/ShellModelHooks.h"
#include "vossel/Shell/StickyWindowCoordinator.h"
#include "vossel/Shell/VosselApp.h"
#include "vossel/TextEditing/NoteTextView.h"
#include "vossel/TextEditing/NoteTitleTextView.h"
#include "vossel/TextEditing/VosselNativeTextView.h"
#include "vossel/tests/App/AppModelFixture.h"

#include <QInputMethodEvent>

using namespace vossel;
using namespace vossel::testing;

namespace {

class MemoWindowOverModel : public AppModelTest
{
public:
    void SetUp() override
    {
        AppModelTest::SetUp();
        seed([](NoteStore &store) {
            store.save(memo(1, MemoCanvas::defaultID(), 1'700'000'001, QStringLiteral("처음 적은 내용")));
        });
        model = makeModel();
        ASSERT_TRUE(model->store);
        model->clock = clock;
        app = std::make_unique<VosselApp>(model.get(), bindShellModelHooks(*model), Environment{}, QStringList{},
                                          coordinator);
        coordinator.openWindow(idNumber(1), app->hooks());
        window = coordinator.window(idNumber(1));
        ASSERT_TRUE(window && window->titleView && window->bodyView);
    }
    void TearDown() override
    {
        if (model)
            model->noteMatchingWorker.waitForDone();
        app.reset();
        model.reset();
    }
    QString bodyText() const { return window->bodyView->textView()->text(); }
    QString titleText() const { return window->titleView->textView()->text(); }

    std::shared_ptr<ManualModelClock> clock = std::make_shared<ManualModelClock>();
    StickyWindowCoordinator coordinator{StickyWindowCoordinator::PresentationMode::offscreen};
    std::unique_ptr<AppModel> model;
    std::unique_ptr<VosselApp> app;
    StickyNoteWindow *window = nullptr;
};

} // namespace

TEST_F(MemoWindowOverModel, TextChangedElsewhereShowsAtOnce)
{
    struct Case
    {
        bool typing;
        QString title;
        QString body;
    };
    const std::vector<Case> cases = {
        {true, QStringLiteral("memo 1"), QStringLiteral("카드에서 고친 내용")},
        {false, QStringLiteral("memo 1"), QStringLiteral("목록에서 고친 내용")},
        {true, QStringLiteral("새 제목"), QStringLiteral("목록에서 고친 내용")},
    };
    for (const Case &c : cases) {
        model->updateNote(idNumber(1), true, c.typing, [&](Note &n) {
            n.title = c.title;
            n.body = c.body;
        });
        EXPECT_EQ(bodyText(), c.body) << "typing " << c.typing;
        EXPECT_EQ(titleText(), c.title) << "typing " << c.typing;
    }
}

TEST_F(MemoWindowOverModel, TheWindowsOwnTypingKeepsItsCaret)
{
    VosselNativeTextView *body = window->bodyView->textView();
    body->setFocus();
    body->setSelectedRange(NoteTextRange{body->text().size(), 0});
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("!"));
    QCoreApplication::sendEvent(body, &commit);
    EXPECT_EQ(model->note(idNumber(1))->body, QStringLiteral("처음 적은 내용!"));
    EXPECT_EQ(bodyText(), QStringLiteral("처음 적은 내용!"));
    EXPECT_EQ(body->selectedRange().location, bodyText().size());
}
