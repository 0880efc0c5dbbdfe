// The single-instance guard: one running copy per executable path, a later start of the same
// path is refused and brings the running copy forward; other paths run side by side.
#include "shell/SingleInstance.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace trelvanto::shell;

namespace {

class SingleInstanceTest : public ::testing::Test {
protected:
    QString executable(const QString& folder) const {
        return QDir(dir.path()).filePath(folder + QStringLiteral("/Trelvanto.exe"));
    }
    std::unique_ptr<SingleInstance> guard(const QString& path) const {
        return std::make_unique<SingleInstance>(path, nullptr, dir.path());
    }

    QTemporaryDir dir;
};

TEST_F(SingleInstanceTest, ASecondStartOfTheSameExecutableIsRefusedAndRaisesTheFirst) {
    auto first = guard(executable(QStringLiteral("Program")));
    ASSERT_TRUE(first->tryRun());
    QSignalSpy raised(first.get(), &SingleInstance::raiseRequested);

    // The same path written differently is the same executable.
    auto second = guard(executable(QStringLiteral("Program/../Program")));
    EXPECT_FALSE(second->tryRun());
    EXPECT_FALSE(second->isRunning());
    EXPECT_TRUE(raised.wait(3000)) << "the running copy is asked to come to the front";
    EXPECT_EQ(SingleInstance::alreadyRunningMessage(), QStringLiteral("Program zaten çalışıyor"));

    // Once the first copy has ended, the next start runs.
    first.reset();
    auto third = guard(executable(QStringLiteral("Program")));
    EXPECT_TRUE(third->tryRun());
}

TEST_F(SingleInstanceTest, CopiesInDifferentFoldersRunSideBySide) {
    auto a = guard(executable(QStringLiteral("A")));
    auto b = guard(executable(QStringLiteral("B")));
    EXPECT_NE(a->key(), b->key());
    EXPECT_TRUE(a->tryRun());
    EXPECT_TRUE(b->tryRun());
    QSignalSpy raisedA(a.get(), &SingleInstance::raiseRequested);
    QSignalSpy raisedB(b.get(), &SingleInstance::raiseRequested);

    auto againA = guard(executable(QStringLiteral("A")));
    EXPECT_FALSE(againA->tryRun());
    EXPECT_TRUE(raisedA.wait(3000));
    EXPECT_EQ(raisedB.count(), 0) << "only the copy of the same folder is raised";
}

} // namespace
