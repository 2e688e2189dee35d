#include "vossel/Shell/ShellModelHooks.h"
#include "vossel/tests/App/AppModelFixture.h"

using namespace vossel;
using namespace vossel::testing;

namespace {
class ShellHooksTest : public AppModelTest
{
};
} // namespace

TEST_F(ShellHooksTest, TextTypedInAMemoWindowIsStoredBySave)
{
    auto model = makeModel();
    ShellModelHooks hooks = bindShellModelHooks(*model);
    const auto id = hooks.nextNoteSlot(false);
    ASSERT_TRUE(id);
    hooks.setNoteBody(*id, QStringLiteral("장보기: 우유"));
    EXPECT_EQ(hooks.dirtyIDs().count(*id), 1u);
    EXPECT_TRUE(hooks.saveNote(*id));
    EXPECT_TRUE(hooks.dirtyIDs().empty());
    model.reset();
    auto reopened = makeModel();
    ASSERT_TRUE(reopened->note(*id));
    EXPECT_EQ(reopened->note(*id)->body, "장보기: 우유");
}

TEST_F(ShellHooksTest, TheMemoWindowSizeIsKeptWithinItsBounds)
{
    auto model = makeModel();
    ShellModelHooks hooks = bindShellModelHooks(*model);
    EXPECT_FALSE(hooks.noteWindowContentSize());
    hooks.setNoteWindowContentSize(QSizeF(500, 700));
    EXPECT_EQ(hooks.noteWindowContentSize(), QSizeF(500, 700));
    hooks.setNoteWindowContentSize(QSizeF(400, 700)); // too narrow: ignored
    EXPECT_EQ(hooks.noteWindowContentSize(), QSizeF(500, 700));
    model->preferences->removeValue(QStringLiteral("vossel.noteWindowContentSize"));
    model->preferences->setDouble(QStringLiteral("Wembi.noteWindowContentSize"), 800);
    EXPECT_EQ(hooks.noteWindowContentSize(), QSizeF(430, 800));
}
