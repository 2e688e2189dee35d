#include "theme/Controls/VosselTagChip.h"
#include "theme/Controls/ControlPainting.h"
#include "theme/Skin/VosselTheme.h"
#include "theme/tests/ControlTestSupport.h"
#include "theme/tests/QtTestApplication.h"

#include <gtest/gtest.h>

using namespace vossel;
using namespace vossel::testing;

TEST(VosselTagChip, ShowsACountOnlyFromTwo)
{
    struct Case
    {
        std::optional<qint64> count;
        std::optional<QString> shown;
    };
    for (const Case &c : {Case{std::nullopt, std::nullopt}, Case{-3, std::nullopt}, Case{0, std::nullopt},
                          Case{1, std::nullopt}, Case{2, "2"}, Case{120, "120"}}) {
        VosselTagChip chip({.title = "여행", .count = c.count});
        EXPECT_EQ(chip.countText(), c.shown);
    }
    VosselTagChip without({.title = "여행"});
    VosselTagChip with({.title = "여행", .count = 2});
    EXPECT_GT(with.sizeHint().width(), without.sizeHint().width());
}

TEST(VosselTagChip, ColoursFollowSelectedThenPinnedThenHover)
{
    const QColor accent = VosselTheme::accent();
    VosselTagChip selected({.title = "a", .selected = true, .pinned = true});
    EXPECT_EQ(selected.colors().foreground, VosselTheme::onAccent());
    EXPECT_EQ(selected.colors().background, accent);
    EXPECT_EQ(selected.colors().border.alpha(), 0);

    VosselTagChip pinned({.title = "a", .pinned = true});
    EXPECT_EQ(pinned.colors().background, ControlPainting::faded(accent, 0.10));
    hover(&pinned, true);
    EXPECT_EQ(pinned.colors().background, ControlPainting::faded(accent, 0.12));

    VosselTagChip plain({.title = "a"});
    EXPECT_EQ(plain.colors().background, VosselTheme::controlSurface());
    hover(&plain, true);
    EXPECT_TRUE(plain.isHovering());
    EXPECT_EQ(plain.colors().background, ControlPainting::faded(accent, 0.12));
    hover(&plain, false);
    EXPECT_EQ(plain.colors().background, VosselTheme::controlSurface());
}

TEST(VosselTagChip, RemoveButtonWorksOnlyWhileThePointerIsOverTheChip)
{
    int removed = 0, actions = 0;
    VosselTagChip chip({.title = "삭제할 태그",
                        .removeLabel = "태그 지우기",
                        .removeIdentifier = "tag-remove",
                        .onRemove = [&] { ++removed; },
                        .action = [&] { ++actions; }});
    chip.resize(chip.sizeHint());
    chip.show();
    QAbstractButton *remove = chip.removeButton();
    ASSERT_TRUE(remove);
    EXPECT_EQ(remove->objectName(), "tag-remove");
    EXPECT_EQ(remove->accessibleName(), "태그 지우기");
    EXPECT_EQ(remove->width(), 15);
    EXPECT_EQ(remove->geometry().right(), chip.width() - 4);

    const QPoint strip = remove->geometry().center();
    EXPECT_TRUE(remove->testAttribute(Qt::WA_TransparentForMouseEvents));
    click(&chip, strip); // the strip is not the main action either
    EXPECT_EQ(actions, 0);
    hover(&chip, true);
    EXPECT_FALSE(remove->testAttribute(Qt::WA_TransparentForMouseEvents));
    click(remove);
    EXPECT_EQ(removed, 1);
    click(&chip, QPoint(12, chip.height() / 2));
    EXPECT_EQ(actions, 1);
    hover(&chip, false);
    EXPECT_TRUE(remove->testAttribute(Qt::WA_TransparentForMouseEvents));

    VosselTagChip anonymous({.title = "x", .onRemove = [] {}});
    EXPECT_TRUE(anonymous.removeButton()->objectName().isEmpty());
    EXPECT_TRUE(anonymous.removeButton()->accessibleName().isEmpty());
}

TEST(VosselTagChip, ALongTitleIsCutNotWrappedAndTheHeightHolds)
{
    VosselTagChip chip({.title = QString(60, u'가'), .fontSize = 11, .height = 22});
    chip.resize(90, 22);
    EXPECT_EQ(chip.height(), 22);
    const QImage image = render(&chip);
    // Ink reaches the end of the text space but no second line appears below the first.
    EXPECT_NE(image.pixel(70, 11), image.pixel(2, 11));
}
