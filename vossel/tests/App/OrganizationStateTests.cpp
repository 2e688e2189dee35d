#include "vossel/tests/App/AppModelFixture.h"

#include "vossel/App/AppModel.h"

using namespace vossel;
using vossel::testing::AppModelTest;

using OrganizationState = AppModelTest;

TEST_F(OrganizationState, OneStatePerMemoStartingIdleAndKeptAcrossRequests)
{
    auto model = makeModel();
    int renders = 0;
    QObject::connect(&model->objectWillChange, &ObjectWillChange::willChange, [&] { ++renders; });
    const QUuid a = QUuid::createUuid(), b = QUuid::createUuid();
    NoteOrganizationState &first = model->organizationState(a);
    EXPECT_EQ(first.phase(), NoteOrganizationState::Phase::idle);
    EXPECT_FALSE(first.suggestion());
    EXPECT_FALSE(first.message());
    EXPECT_FALSE(first.isVisible() || first.isStale() || first.isRestored());
    first.setPhase(NoteOrganizationState::Phase::queued);
    first.setMessage(QStringLiteral("차례를 기다리고 있어요"));
    NoteOrganizationState &again = model->organizationState(a);
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(again.phase(), NoteOrganizationState::Phase::queued);
    EXPECT_NE(&model->organizationState(b), &first);
    EXPECT_EQ(model->organizationState(b).phase(), NoteOrganizationState::Phase::idle);
    EXPECT_EQ(renders, 0);
}
