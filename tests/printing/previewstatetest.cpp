/*
 * Drives the print preview's state with typed commands and checks paging, the question asked
 * before a long job prints, and the archive choices. Answers to message 94 come from the fixture's
 * scripted program in the order they are queued, so each expect must come before the command that
 * asks. Results are mostly read from decided, confirmed and the public fields rather than from
 * what command returns.
 */
#include "common/testutil.h"
#include "printing/previewstate.h"

namespace {

class Preview : public ::testing::Test {
protected:
    testutil::ScriptedProgram sp;
};

TEST_F(Preview, MoreThanTwentyPagesAskBeforePrinting)
{
    // Twenty-one pages is one more than the twenty that print without asking.
    PreviewState s(21, true, false);
    (void)s.command(QStringLiteral(">")); // judged by the state
    sp.ui().expect(QuestionKind::Message, QStringLiteral("94"), Answer::button(Mb::No));
    (void)s.command(QStringLiteral("pr mit")); // judged by the state
    // Answering No leaves the preview undecided on the page it had reached.
    EXPECT_FALSE(s.decided());
    EXPECT_EQ(s.AktSeite, 2);
    sp.ui().expect(QuestionKind::Message, QStringLiteral("94"), Answer::button(Mb::Yes));
    (void)s.command(QStringLiteral("pr mit")); // judged by the state
    EXPECT_TRUE(s.confirmed());
    EXPECT_TRUE(s.ArchivJa);
    EXPECT_FALSE(s.NurArchiv);
}

TEST_F(Preview, TwentyPagesPrintWithoutQuestion)
{
    PreviewState s(20, false, false);
    (void)s.command(QStringLiteral("pr mit")); // judged by the state
    EXPECT_TRUE(s.confirmed());
}

TEST_F(Preview, ArchiveChoices)
{
    PreviewState archiveOnly(3, true, false);
    (void)archiveOnly.command(QStringLiteral("arch")); // judged by the state
    EXPECT_TRUE(archiveOnly.confirmed());
    EXPECT_TRUE(archiveOnly.NurArchiv);

    PreviewState withoutArchive(3, true, false);
    (void)withoutArchive.command(QStringLiteral("pr ohne")); // judged by the state
    EXPECT_TRUE(withoutArchive.confirmed());
    EXPECT_FALSE(withoutArchive.ArchivJa);
}

TEST_F(Preview, ArchiveAnsweredNoThenPrintKeepsArchiveOnlyOff)
{
    // Both answers are queued up front: No goes to the question raised by "arch", Yes to the one
    // raised by "pr mit".
    PreviewState s(25, true, false);
    sp.ui().expect(QuestionKind::Message, QStringLiteral("94"), Answer::button(Mb::No));
    sp.ui().expect(QuestionKind::Message, QStringLiteral("94"), Answer::button(Mb::Yes));
    (void)s.command(QStringLiteral("arch")); // judged by the state
    (void)s.command(QStringLiteral("pr mit")); // judged by the state
    EXPECT_TRUE(s.confirmed());
    EXPECT_FALSE(s.NurArchiv);
}

TEST_F(Preview, PagingStaysWithinTheJob)
{
    PreviewState s(3, false, false);
    // At the first page "<" cannot move, so command returns false.
    EXPECT_FALSE(s.command(QStringLiteral("<")));
    EXPECT_EQ(s.AktSeite, 1);
    (void)s.command(QStringLiteral(">>")); // judged by the state
    EXPECT_EQ(s.AktSeite, 3);
    EXPECT_FALSE(s.command(QStringLiteral(">")));
    EXPECT_EQ(s.AktSeite, 3);
    (void)s.command(QStringLiteral("<<")); // judged by the state
    EXPECT_EQ(s.AktSeite, 1);
}

TEST_F(Preview, CancelAndCloseAreNotConfirmed)
{
    PreviewState cancelled(3, false, true);
    // Ticked before cancelling, to show that cancelling keeps the tick.
    cancelled.pdfTicked = true;
    (void)cancelled.command(QStringLiteral("can")); // judged by the state
    EXPECT_TRUE(cancelled.decided());
    EXPECT_FALSE(cancelled.confirmed());
    EXPECT_TRUE(cancelled.pdfTicked);

    PreviewState closed(3, false, false);
    // Closing the window, like cancelling, confirms nothing.
    closed.close();
    EXPECT_FALSE(closed.confirmed());
}

} // namespace
