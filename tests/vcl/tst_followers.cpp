#include "VclTestMain.h"
#include "vcl/Form.h"

#include <QTest>

#include <memory>

// A form that follows a main form takes its factor; either may go first, and a form may follow
// another owner, without leaving the other holding a pointer to it. The sanitizer build turns a
// pointer kept to a form that has gone into a failure.
class TFollowersTest : public QObject {
    Q_OBJECT

private slots:
    void FollowerTakesItsOwnersFactor();
    void OwnerOutlivesItsFollower();
    void FollowerOutlivesItsOwner();
    void FollowerOfAnotherOwnerLeavesTheFirst();
    void OwnerWithANewFollowerLeavesTheFirst();
};

namespace {

constexpr QSize OwnerDesign(400, 300);
constexpr QSize FollowerDesign(200, 100);
constexpr QPoint FollowerPlace(150, 150);

// Main forms that fit the test screen as designed, at a factor of 1.
std::unique_ptr<TForm> MakeOwner() {
    return std::make_unique<TForm>(TFormSettings{.Caption = QStringLiteral("owner"),
                                                 .ClientSize = OwnerDesign,
                                                 .Position = {100, 100},
                                                 .IsMainForm = true});
}

std::unique_ptr<TForm> MakeFollower() {
    return std::make_unique<TForm>(TFormSettings{
        .Caption = QStringLiteral("follower"), .ClientSize = FollowerDesign, .Position = FollowerPlace});
}

// Maximised, the owner is given twice its designed size, as a desktop may give it, and shows its
// design at a factor of 2.
bool ShowAtDoubleSize(TForm& owner) {
    owner.show();
    if (!QTest::qWaitForWindowExposed(&owner))
        return false;
    owner.setWindowState(Qt::WindowMaximized);
    owner.resize(OwnerDesign * 2);
    return QTest::qWaitFor([&owner] { return owner.Scale() == 2; });
}

} // namespace

void TFollowersTest::FollowerTakesItsOwnersFactor() {
    const auto owner = MakeOwner();
    const auto follower = MakeFollower();
    follower->Follow(*owner);
    QCOMPARE(follower->Scale(), 1.0);
    QVERIFY(ShowAtDoubleSize(*owner));
    QCOMPARE(follower->Scale(), 2.0);
    QCOMPARE(follower->size(), FollowerDesign * 2);
}

void TFollowersTest::OwnerOutlivesItsFollower() {
    const auto owner = MakeOwner();
    auto follower = MakeFollower();
    follower->Follow(*owner);
    follower.reset();
    QVERIFY(ShowAtDoubleSize(*owner));
    QCOMPARE(owner->View(), TView({2, {}}));
}

void TFollowersTest::FollowerOutlivesItsOwner() {
    auto owner = MakeOwner();
    const auto follower = MakeFollower();
    follower->Follow(*owner);
    owner.reset();
    follower->ShowInFront();
    QVERIFY(QTest::qWaitForWindowExposed(follower.get()));
    QCOMPARE(follower->pos(), FollowerPlace);
    const auto nextOwner = MakeOwner();
    follower->Follow(*nextOwner);
    QVERIFY(ShowAtDoubleSize(*nextOwner));
    QCOMPARE(follower->Scale(), 2.0);
}

void TFollowersTest::FollowerOfAnotherOwnerLeavesTheFirst() {
    auto first = MakeOwner();
    const auto second = MakeOwner();
    const auto follower = MakeFollower();
    follower->Follow(*first);
    follower->Follow(*second);
    QVERIFY(ShowAtDoubleSize(*first));
    QCOMPARE(follower->Scale(), 1.0);
    first.reset();
    QVERIFY(ShowAtDoubleSize(*second));
    QCOMPARE(follower->Scale(), 2.0);
}

void TFollowersTest::OwnerWithANewFollowerLeavesTheFirst() {
    auto owner = MakeOwner();
    const auto first = MakeFollower();
    const auto second = MakeFollower();
    first->Follow(*owner);
    second->Follow(*owner);
    QVERIFY(ShowAtDoubleSize(*owner));
    QCOMPARE(first->Scale(), 1.0);
    QCOMPARE(second->Scale(), 2.0);
    owner.reset();
    const auto nextOwner = MakeOwner();
    first->Follow(*nextOwner);
    QVERIFY(ShowAtDoubleSize(*nextOwner));
    QCOMPARE(first->Scale(), 2.0);
    QCOMPARE(second->Scale(), 2.0);
}

TIDEWAR_VCL_TEST_MAIN(TFollowersTest)
#include "tst_followers.moc"
